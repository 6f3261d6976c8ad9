// Listing the swaps the input would carry out.
#include "leveltool/LegalMoves.h"

namespace lumorisle::levels {

namespace {

bool Acts(ExchangeResult r)
{
    return r == ExchangeResult::NeedMove || r == ExchangeResult::DisppearAllColor1
        || r == ExchangeResult::DisppearAllColor2 || r == ExchangeResult::DisppearAll;
}

} // namespace

void LegalMoves::Find(const Board& board, std::vector<SwapMove>& out)
{
    out.clear();
    for (int r = 0; r < Board::Rows; ++r)
        for (int c = 0; c < Board::Columns; ++c) {
            Vec2 here { static_cast<float>(r), static_cast<float>(c) };
            if (board.CheckDot(here)) continue;
            const int steps[2][2] = { { 0, 1 }, { 1, 0 } };
            for (const auto& s : steps) {
                int tr = r + s[0], tc = c + s[1];
                if (!Board::OnBoard(tr, tc)) continue;
                // The input refuses a second cell that cannot be chosen, whatever the swap test says.
                if (board.CheckDot({ static_cast<float>(tr), static_cast<float>(tc) })) continue;
                ExchangeResult result = board.CheckExchange(r, c, tr, tc);
                if (Acts(result)) out.push_back({ Point(r, c), Point(tr, tc), result });
            }
        }
}

} // namespace lumorisle::levels
