// A reader of GNU .mo files and of their plural rules (the small C expression language of gettext).
#include "platform/web/MoCatalog.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Evaluates a Plural-Forms expression by recursive descent, C's precedence from ?: down to unary.
class PluralExpression {
public:
    PluralExpression(const std::string& text, unsigned long n)
        : text_(text)
        , n_(n)
    {
    }

    // Parsing and calculating are one pass. The whole text must be used up, so "n 1" fails
    // although "n" alone is fine; out is written either way and means something only when the
    // result is true.
    bool Evaluate(long& out)
    {
        out = Conditional();
        Skip();
        return ok_ && pos_ == text_.size();
    }

private:
    void Skip()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Consumes op when it comes next. A failed try moves past spaces at most, so callers can test
    // one operator after another at the same place.
    bool Take(const char* op)
    {
        Skip();
        std::size_t len = std::strlen(op);
        if (text_.compare(pos_, len, op) != 0) return false;
        // "<" must not take the first half of "<=", "!" not of "!=", "=" never stands alone.
        if (len == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' && std::strchr("<>!", op[0]))
            return false;
        pos_ += len;
        return true;
    }
    // Both branches are always read, because reading is what moves the position past them; the
    // condition only picks which value is returned. The last branch recurses, so "a ? 0 : b ? 1 :
    // 2" groups to the right as in C.
    long Conditional()
    {
        long c = Or();
        if (!Take("?")) return c;
        long a = Conditional();
        if (!Take(":")) ok_ = false;
        long b = Conditional();
        return c ? a : b;
    }
    long Or()
    {
        long v = And();
        while (Take("||")) {
            // The right side is read into r before the ||. Written as v || And(), a true v would
            // skip the call and leave that operand unread in the text.
            long r = And();
            v = v || r;
        }
        return v;
    }
    long And()
    {
        long v = Equality();
        while (Take("&&")) {
            long r = Equality();
            v = v && r;
        }
        return v;
    }
    long Equality()
    {
        long v = Relation();
        for (;;) {
            if (Take("=="))
                v = v == Relation();
            else if (Take("!="))
                v = v != Relation();
            else
                return v;
        }
    }
    long Relation()
    {
        long v = Sum();
        for (;;) {
            if (Take("<="))
                v = v <= Sum();
            else if (Take(">="))
                v = v >= Sum();
            else if (Take("<"))
                v = v < Sum();
            else if (Take(">"))
                v = v > Sum();
            else
                return v;
        }
    }
    // The loop folds each operand into v as it is read, which groups to the left: 10 - 3 - 2 gives
    // 5, not 9.
    long Sum()
    {
        long v = Product();
        for (;;) {
            if (Take("+"))
                v += Product();
            else if (Take("-"))
                v -= Product();
            else
                return v;
        }
    }
    long Product()
    {
        long v = Unary();
        for (;;) {
            char op = 0;
            if (Take("*"))
                op = '*';
            else if (Take("/"))
                op = '/';
            else if (Take("%"))
                op = '%';
            else
                return v;
            long r = Unary();
            // A zero divisor marks the expression as failed instead of dividing, so Evaluate
            // returns false for this n.
            if (op != '*' && r == 0) {
                ok_ = false;
                return 0;
            }
            v = op == '*' ? v * r : op == '/' ? v / r : v % r;
        }
    }
    long Unary()
    {
        if (Take("!")) return !Unary();
        if (Take("-")) return -Unary();
        Skip();
        if (Take("(")) {
            long v = Conditional();
            if (!Take(")")) ok_ = false;
            return v;
        }
        if (pos_ < text_.size() && text_[pos_] == 'n') {
            ++pos_;
            return static_cast<long>(n_);
        }
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            long v = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                v = v * 10 + (text_[pos_++] - '0');
            return v;
        }
        // Anything else, the end of the text included, is an error. Nothing is consumed here, yet
        // parsing still ends, since the callers' loops go on only after taking an operator.
        ok_ = false;
        return 0;
    }

    // A reference, not a copy: the string must outlive this object, as it does within PluralIndex.
    const std::string& text_;
    unsigned long n_;
    std::size_t pos_ = 0;
    // Once false it stays false, so an error deep in the recursion still reaches Evaluate.
    bool ok_ = true;
};

// The text after "name:" in the catalogue's header, up to the end of its line.
std::string HeaderField(const std::string& header, const std::string& name)
{
    std::size_t at = header.find(name + ":");
    if (at == std::string::npos) return "";
    at += name.size() + 1;
    std::size_t end = header.find('\n', at);
    return header.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

MoCatalog::MoCatalog(std::vector<std::string> systemLanguages)
    : systemLanguages_(std::move(systemLanguages))
{
}

// The expression is parsed afresh for each n. A rule that itself works out to a negative number
// looks the same as a failed one, and callers treat both as unusable.
long MoCatalog::PluralIndex(const std::string& expression, unsigned long n)
{
    long out = 0;
    PluralExpression e(expression, n);
    return e.Evaluate(out) ? out : -1;
}

bool MoCatalog::Load(const std::string& bytes)
{
    messages_.clear();
    pluralRule_ = "n != 1";
    pluralCount_ = 2;
    auto word = [&](std::size_t at, bool swap, std::uint32_t& out) {
        if (at + 4 > bytes.size()) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        out = swap
            ? (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3])
            : (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0]);
        return true;
    };
    std::uint32_t magic = 0;
    // The magic number is read as little-endian first. A file beginning with the bytes DE 12 04 95
    // gives 0x950412de and needs no swap; one beginning 95 04 12 DE gives 0xde120495, so all later
    // words are read big-endian.
    if (!word(0, false, magic)) return false;
    bool swap = false;
    if (magic == 0xde120495u)
        swap = true;
    else if (magic != 0x950412deu)
        return false;
    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    // The upper half of the revision is the major format version, of which 0 and 1 are accepted.
    if (!word(4, swap, revision) || (revision >> 16) > 1 || !word(8, swap, count)
        || !word(12, swap, originals) || !word(16, swap, translations))
        return false;
    // Each table entry is eight bytes, a length and then an offset counted from the start of the
    // file. The two tables run in parallel: entry i of one translates entry i of the other.
    auto string = [&](std::uint32_t table, std::uint32_t i, std::string& out) {
        std::uint32_t length = 0, offset = 0;
        if (!word(std::size_t(table) + 8u * i, swap, length)
            || !word(std::size_t(table) + 8u * i + 4, swap, offset))
            return false;
        if (std::size_t(offset) + length > bytes.size()) return false;
        out.assign(bytes, offset, length);
        return true;
    };
    // Entries gather in a local map that replaces messages_ only at the end, so a bad entry
    // halfway leaves no partial catalogue.
    std::map<std::string, std::vector<std::string>> messages;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string original, translation;
        if (!string(originals, i, original) || !string(translations, i, translation)) return false;
        // A plural entry is "singular\0plural" -> "form0\0form1..."; only the singular is the key.
        std::string key = original.substr(0, original.find('\0'));
        std::vector<std::string> forms;
        std::size_t start = 0;
        // Adds at least one form, even for an empty translation; "a\0b\0c" gives three.
        for (;;) {
            std::size_t zero = translation.find('\0', start);
            forms.push_back(
                translation.substr(start, zero == std::string::npos ? std::string::npos : zero - start));
            if (zero == std::string::npos) break;
            start = zero + 1;
        }
        messages[key] = std::move(forms);
    }
    if (auto header = messages.find(""); header != messages.end() && !header->second.empty()) {
        std::string rule = HeaderField(header->second[0], "Plural-Forms");
        // "plural=" cannot match inside "nplurals=", where an s stands before the sign. From
        // "nplurals=2; plural=(n != 1);" the code takes the count 2 and the expression "(n != 1)".
        std::size_t plural = rule.find("plural=");
        std::size_t nplurals = rule.find("nplurals=");
        if (plural != std::string::npos && nplurals != std::string::npos) {
            std::string expression = rule.substr(plural + 7);
            if (std::size_t semicolon = expression.find(';'); semicolon != std::string::npos)
                expression.resize(semicolon);
            long forms = std::atol(rule.c_str() + nplurals + 9);
            // The rule is tried once with n = 1; if that fails or the count is not positive, the
            // default set above stays.
            if (forms > 0 && PluralIndex(expression, 1) >= 0) {
                pluralRule_ = expression;
                pluralCount_ = forms;
            }
        }
        // The header sits under the empty id and is removed so that it cannot be looked up as a
        // message.
        messages.erase(header);
    }
    messages_ = std::move(messages);
    return true;
}

// Only remembers where to look; files are read by SetLanguage. The error_code overload makes a
// missing directory a false result instead of an exception.
bool MoCatalog::Open(const std::string& dir, const std::string& domain)
{
    std::error_code ec;
    if (domain.empty() || !std::filesystem::is_directory(dir, ec)) return false;
    dir_ = dir;
    domain_ = domain;
    return true;
}

// Messages are cleared first, so when no file loads, texts appear untranslated rather than in the
// previous language. For "de_DE.UTF-8" the full code is tried, then "de"; a file that Load rejects
// also moves on to the next try.
void MoCatalog::SetLanguage(const std::string& code)
{
    messages_.clear();
    if (domain_.empty() || code.empty()) return;
    std::vector<std::string> tries = { code };
    if (std::size_t cut = code.find_first_of("_-.@"); cut != std::string::npos)
        tries.push_back(code.substr(0, cut));
    for (const std::string& language : tries) {
        std::ifstream file(dir_ + "/" + language + "/LC_MESSAGES/" + domain_ + ".mo", std::ios::binary);
        if (!file) continue;
        std::ostringstream bytes;
        bytes << file.rdbuf();
        if (Load(bytes.str())) return;
    }
}

std::string MoCatalog::Translate(const char* msgid) const
{
    if (!msgid || !*msgid) return msgid ? msgid : "";
    auto it = messages_.find(msgid);
    // An entry whose first form is empty counts as untranslated and gives the msgid back.
    return it == messages_.end() || it->second.empty() || it->second[0].empty() ? msgid : it->second[0];
}

std::string MoCatalog::TranslatePlural(const char* singular, const char* plural, unsigned long n) const
{
    auto it = messages_.find(singular ? singular : "");
    if (it == messages_.end()) return n == 1 ? singular : plural;
    long index = PluralIndex(pluralRule_, n);
    // The index must fit both the declared count and the forms this entry really has. With "n !=
    // 1" and n = 5 the index is 1, so an entry holding a single form falls back to plural.
    if (index < 0 || index >= pluralCount_ || index >= static_cast<long>(it->second.size()))
        return n == 1 ? singular : plural;
    return it->second[static_cast<std::size_t>(index)];
}

} // namespace platform
