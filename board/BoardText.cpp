// Boards written as letters, read and written.
#include "board/BoardText.h"

namespace lumorisle {

// Turns a grid of letters into cell contents and back. ApplyGrid checks the size and letters of
// the whole grid before it touches a cell, so a refused grid leaves the board as it was. It then
// takes the cells in row order, wiping what a cell held before setting its new kind. ToGrid reads
// the kind alone, so overlays, countdowns and chip numbers are lost in a round trip.
bool BoardText::ApplyGrid(Board& board, const std::vector<std::string>& rows, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (rows.size() != Board::Rows) return fail("a grid has 8 lines");
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != Board::Columns) return fail("grid line " + std::to_string(r + 1) + " needs 8 characters");
        for (char ch : rows[r])
            if (std::string("YBRGPWScws.").find(ch) == std::string::npos)
                return fail(std::string("unknown grid character '") + ch + "'");
    }
    int chip = 1;
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            Jewel& j = board.At(r, c);
            // A cell that was set up before keeps its own RowColumn; a new one must get it here,
            // because the next line derives the picture position from it.
            if (!j.isIntial) j.Intial(r, c);
            j.SetPosition(Jewel::RowColumnVectorToPosition(j.RowColumn));
            // Hides all picture layers before the setters below switch some on; otherwise the glow
            // of an earlier special would stay under a plain colour.
            j.Intial();
            j.MoveCompleteAction = MoveComplete::None;
            j.WaitAdd = WaitAdd::None;
            j.begintobreath = false;
            j.SetScale(1);
            j.chipNo = 0;
            j.SetDot(Dot::None);
            j.SetTimeLimit(-1);
            j.buff = Buff::None;
            char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            switch (ch) {
            case 'Y': j.SetColor(JewelKind::Yellow); break;
            case 'B': j.SetColor(JewelKind::Blue); break;
            case 'R': j.SetColor(JewelKind::Red); break;
            case 'G': j.SetColor(JewelKind::Green); break;
            case 'P': j.SetColor(JewelKind::Purple); break;
            case 'W': j.SetColor(JewelKind::White); break;
            case 'S':
                j.SetColor(JewelKind::Special);
                // Comes after SetColor, which clears the icon sprite that SetBuff puts in.
                j.SetBuff(Buff::SameColor);
                break;
            case 'c':
                j.chipNo = chip++;
                j.SetColor(JewelKind::chip);
                break;
            case 'w': j.SetColor(JewelKind::wood); break;
            case 's': j.SetColor(JewelKind::stone); break;
            // Only '.' arrives here, since the check above refused all letters without a case.
            default: j.SetColor(JewelKind::none); break;
            }
            j.Action = JewelAction::None;
        }
    return true;
}

std::vector<std::string> BoardText::ToGrid(const Board& board)
{
    std::vector<std::string> rows;
    for (int r = 0; r < Board::Rows; ++r) {
        std::string line;
        for (int c = 0; c < Board::Columns; ++c) {
            switch (board.At(r, c).kind) {
            case JewelKind::Yellow: line += 'Y'; break;
            case JewelKind::Blue: line += 'B'; break;
            case JewelKind::Red: line += 'R'; break;
            case JewelKind::Green: line += 'G'; break;
            case JewelKind::Purple: line += 'P'; break;
            case JewelKind::White: line += 'W'; break;
            case JewelKind::Special: line += 'S'; break;
            case JewelKind::chip: line += 'c'; break;
            case JewelKind::wood: line += 'w'; break;
            case JewelKind::stone: line += 's'; break;
            case JewelKind::none: line += '.'; break;
            }
        }
        rows.push_back(line);
    }
    return rows;
}

} // namespace lumorisle
