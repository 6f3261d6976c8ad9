// Tests of the in-memory preference store used by the headless game and the unit tests.
#include "platform/headless/MemoryPreferenceStore.h"

#include "PreferenceStoreContract.h"

template <> struct StoreHarness<platform::MemoryPreferenceStore> {
    // There is no file to open again, so the same store object is kept, and dropping the
    // uncommitted changes stands in for a restart.
    platform::MemoryPreferenceStore store;
    platform::PreferenceStore& Store() { return store; }
    void Reopen() { store.Abandon(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, PreferenceStoreContract, platform::MemoryPreferenceStore);

TEST(MemoryPreferenceStore, FailingCommitKeepsTheLastSnapshot)
{
    platform::MemoryPreferenceStore store;
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Commit());
    store.SetCommitFails(true);
    store.SetInt("n", 2);
    // A failed commit moves neither the snapshot nor the count: Abandon goes back to 1, not 2, and
    // CommitCount stays at 1.
    EXPECT_FALSE(store.Commit());
    store.Abandon();
    EXPECT_EQ(store.GetInt("n"), 1);
    EXPECT_EQ(store.CommitCount(), 1);

    store.SetCommitFails(false);
    store.SetInt("n", 3);
    EXPECT_TRUE(store.Commit());
    store.Abandon();
    EXPECT_EQ(store.GetInt("n"), 3);
}
