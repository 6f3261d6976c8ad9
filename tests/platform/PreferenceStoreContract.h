// The behaviour every preference store shares, as a typed test suite each store instantiates.
#pragma once

#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

// A store under test plus a way to end it and open it again over the same data, dropping
// whatever was not committed. Each store's test file provides a specialisation.
template <class Store> struct StoreHarness;

// Each test gets its own fixture and so its own harness. store() asks the harness on every call,
// and the tests call it again after Reopen() instead of relying on a reference taken before it.
template <class Store> class PreferenceStoreContract : public ::testing::Test {
protected:
    StoreHarness<Store> harness;
    platform::PreferenceStore& store() { return harness.Store(); }
    void Reopen() { harness.Reopen(); }
};

TYPED_TEST_SUITE_P(PreferenceStoreContract);

TYPED_TEST_P(PreferenceStoreContract, CommittedValuesKeepValueAndKindAcrossReopen)
{
    using Value = platform::PreferenceStore::Value;
    // The pairs probe places where a store could lose the kind or the bytes: digits held as text,
    // an empty key, both ends of int. The explicit length 3 keeps the NUL inside "a\0b"; built
    // from the bare literal, the string would stop after "a".
    const std::vector<std::pair<std::string, Value>> cases = {
        { "empty text", std::string() },
        { "digits stay text", std::string("123") },
        { "utf8", std::string("\xC3\xA9t\xC3\xA9 \xE2\x98\x85 \xF0\x9F\x8D\x92") },
        { "with\nnewline and 'quote\"", std::string("a\0b", 3) },
        { "__data/__k__", std::string("__SharedModel|__UserModel") },
        { "zero", 0 },
        { "minus one", -1 },
        { "int min", INT_MIN },
        { "int max", INT_MAX },
        { "", std::string("empty key") },
        { "long", std::string(100000, 'x') },
    };
    for (const auto& [key, value] : cases) {
        if (std::holds_alternative<int>(value))
            this->store().SetInt(key, std::get<int>(value));
        else
            this->store().SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(this->store().Commit());
    this->Reopen();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        auto read = this->store().Get(key);
        ASSERT_TRUE(read.has_value());
        // Whole values are compared, so the kind must match too: the text "123" read back as the
        // integer 123 fails here.
        EXPECT_EQ(*read, value);
    }
    // Looking up each key would not notice extra ones; the count of 11 does.
    EXPECT_EQ(this->store().Entries().size(), cases.size());
}

TYPED_TEST_P(PreferenceStoreContract, UncommittedChangesAreGoneAfterReopen)
{
    auto& s = this->store();
    s.SetString("kept", "old");
    s.SetInt("deleted later", 7);
    s.SetString("cleared later", "x");
    // This commit is the state both later reopens must return to: three keys, the 3u checked at
    // the end.
    ASSERT_TRUE(s.Commit());

    s.SetString("kept", "new");
    s.SetInt("fresh", 1);
    s.DeleteKey("deleted later");
    EXPECT_EQ(s.GetString("kept"), "new") << "reads see writes before the commit";
    EXPECT_FALSE(s.HasKey("deleted later"));
    this->Reopen();

    auto& r = this->store();
    EXPECT_EQ(r.GetString("kept"), "old");
    EXPECT_FALSE(r.HasKey("fresh"));
    EXPECT_EQ(r.GetInt("deleted later"), 7);

    // Nothing has been committed since the reopen, so this clears only the pending view.
    r.DeleteAll();
    EXPECT_TRUE(r.Entries().empty());
    this->Reopen();
    EXPECT_EQ(this->store().Entries().size(), 3u) << "an uncommitted DeleteAll is undone too";
}

TYPED_TEST_P(PreferenceStoreContract, CommitAppliesDeletesAndKindChanges)
{
    auto& s = this->store();
    s.SetString("a", "1");
    s.SetInt("b", 2);
    s.SetString("c", "3");
    ASSERT_TRUE(s.Commit());

    // The clear and the writes after it go into one commit, so their order must survive. "b" and
    // "c" go through the clear alone, "a" comes back as an integer, and "d" is set and deleted
    // before it is ever committed.
    s.DeleteAll();
    s.SetInt("a", 1); // the same key now holds an integer
    s.SetString("d", "4");
    s.DeleteKey("d");
    s.SetString("e", "5");
    ASSERT_TRUE(s.Commit());
    EXPECT_TRUE(s.Commit()) << "a commit with nothing new succeeds";
    this->Reopen();

    using Entry = std::pair<std::string, platform::PreferenceStore::Value>;
    // The comparison covers order and kind as well, so it relies on Entries() being sorted by key.
    const std::vector<Entry> expected = { { "a", 1 }, { "e", std::string("5") } };
    EXPECT_EQ(this->store().Entries(), expected);
    EXPECT_EQ(this->store().GetString("a", "fallback"), "fallback") << "an integer is not read as text";
}

TYPED_TEST_P(PreferenceStoreContract, EntriesAreSortedByKey)
{
    auto& s = this->store();
    // The keys go in unsorted and are not committed, so pending writes must be sorted too.
    for (const char* key : { "m", "b", "z", "a" }) s.SetString(key, key);
    std::vector<std::string> keys;
    for (const auto& entry : s.Entries()) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string> { "a", "b", "m", "z" }));
}

// A test added above must also be named here, or GoogleTest rejects the suite.
REGISTER_TYPED_TEST_SUITE_P(PreferenceStoreContract, CommittedValuesKeepValueAndKindAcrossReopen,
    UncommittedChangesAreGoneAfterReopen, CommitAppliesDeletesAndKindChanges, EntriesAreSortedByKey);
