// Parsing and checking of one level's texts.
#include "board/LevelData.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lumorisle {

namespace {

// Parses the text fields of a level and checks that they fit together. ParsePlaces and ParseLimits
// cut their text with Split and hand the pieces to ParsePlace, which reads its number through
// ParseInt. Failure is reported by returning false, and the list and time parsers also give a
// reason in why. Validate runs them over the level's fields, then compares the chip places with
// the obstacles, leaving error empty or holding the first problem found.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Empty pieces are kept, so "12,,34" gives "12", "" and "34", and an empty text gives one empty
// piece. A trailing comma in a place list is therefore refused, as ParsePlace gets an empty piece.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

bool LevelData::ParseInt(const std::string& text, int& out)
{
    std::string t = Trim(text);
    if (t.empty()) return false;
    const char* first = t.data();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), out);
    // Both tests are needed: ec catches text without digits and values too large for int, while
    // the end test refuses leftovers, as in "12a".
    return ec == std::errc() && end == t.data() + t.size();
}

bool LevelData::ParsePlace(const std::string& text, Point& out)
{
    int n = 0;
    // The tens digit is the row and the units digit the column. 35 becomes row 3, column 5; 48 is
    // below 77 but refused, since its column would be 8.
    if (!ParseInt(text, n) || n < 0 || n > 77 || n % 10 > 7) return false;
    out = Point(n / 10, n % 10);
    return true;
}

bool LevelData::ParsePlaces(const std::string& text, std::vector<Point>& out, std::string& why)
{
    out.clear();
    // A blank text is a valid empty list; without this test Split would return one blank piece and
    // the parse would fail.
    if (Trim(text).empty()) return true;
    for (const std::string& piece : Split(text, ',')) {
        Point p;
        if (!ParsePlace(piece, p)) {
            why = "\"" + Trim(piece) + "\" is not a place number 00..77 with a column 0..7";
            // Places read before the bad piece stay in out, so a caller must go by the return
            // value.
            return false;
        }
        out.push_back(p);
    }
    return true;
}

bool LevelData::ParseLimits(const std::string& text, std::vector<Point>& places, std::vector<int>& moves,
                            std::string& why)
{
    places.clear();
    moves.clear();
    if (Trim(text).empty()) return true;
    for (const std::string& piece : Split(text, ',')) {
        std::vector<std::string> halves = Split(piece, ':');
        Point p;
        int n = 0;
        if (halves.size() != 2 || !ParsePlace(halves[0], p)) {
            why = "\"" + Trim(piece) + "\" is not \"place:moves\"";
            return false;
        }
        if (!ParseInt(halves[1], n) || n < 1) {
            why = "\"" + Trim(piece) + "\" needs a whole number of moves of 1 or more";
            return false;
        }
        // Both lists grow together, so moves[i] belongs to places[i]: "12:5,30:8" gives places 12
        // and 30 with moves 5 and 8.
        places.push_back(p);
        moves.push_back(n);
    }
    return true;
}

bool LevelData::ParseTime(const std::string& text, bool& isTime, int& limit, std::string& why)
{
    std::string t = Trim(text);
    // The length test comes first, so substr(1) is not reached with an empty text, where it would
    // throw.
    if (t.size() < 2 || !ParseInt(t.substr(1), limit) || limit < 1) {
        why = "\"" + t + "\" is not a letter followed by a limit of 1 or more (A120, B30)";
        return false;
    }
    // "A120" gives isTime true and limit 120, "B30" gives false and 30. Any first character other
    // than a capital A counts as not timed.
    isTime = t[0] == 'A';
    return true;
}

void LevelData::Validate(const std::string& label)
{
    error.clear();
    auto refuse = [&](const char* field, const std::string& why) {
        // Later refusals are dropped, so the order of the checks below decides which problem is
        // reported.
        if (error.empty()) error = label + ": " + field + ": " + why;
    };
    std::string why;
    std::vector<Point> chips, woods, stones, locks, ices, places;
    std::vector<int> moves;
    if (!ParsePlaces(chip, chips, why))
        refuse("chip", why);
    else if (chips.size() < 2 || chips.size() > 4)
        refuse("chip", std::to_string(chips.size()) + " chips; a level has 2 to 4");
    if (!ParsePlaces(wood, woods, why)) refuse("wood", why);
    if (!ParsePlaces(stone, stones, why)) refuse("stone", why);
    if (!ParsePlaces(Locked, locks, why)) refuse("Locked", why);
    if (!ParsePlaces(Frozen, ices, why)) refuse("Frozen", why);
    if (!ParseLimits(Limit, places, moves, why)) refuse("Limit", why);
    bool isTime = false;
    int limit = 0;
    if (!ParseTime(Time, isTime, limit, why)) refuse("Time", why);
    if (Style < 3 || Style > 6) refuse("Style", std::to_string(Style) + " colours; a level has 3 to 6");
    // A chip counted twice, a chip place taken by wood or stone, or a chip held by a lock or ice (nothing
    // can free a chip) would make the level unwinnable.
    for (size_t i = 0; i < chips.size(); ++i) {
        // Comparing only with earlier chips keeps a chip from matching itself and tests each pair
        // once.
        for (size_t j = 0; j < i; ++j)
            if (chips[i] == chips[j]) refuse("chip", "place " + std::to_string(chips[i].X * 10 + chips[i].Y) + " twice");
        // After a failed parse these lists may be incomplete, but error is already set by then, so
        // the level stays refused.
        auto taken = [&](const std::vector<Point>& v) { return std::find(v.begin(), v.end(), chips[i]) != v.end(); };
        if (taken(woods) || taken(stones))
            refuse("chip", "place " + std::to_string(chips[i].X * 10 + chips[i].Y) + " is also wood or stone");
        if (taken(locks) || taken(ices))
            refuse("chip", "place " + std::to_string(chips[i].X * 10 + chips[i].Y) + " is also locked or frozen");
    }
}

} // namespace lumorisle
