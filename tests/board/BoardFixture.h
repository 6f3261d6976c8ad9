// Shared set-up of the board tests: a board drawn as letters, a host that records what the board asks for.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/BoardText.h"
#include "board/GameConfigModel.h"
#include "engine/Random.h"
#include "level/GamePlayHost.h"

namespace lumorisle::test {

// Stands in for the game around the board. The board's questions are answered from plain fields,
// so a test steers it by setting a field, and its requests are added up or stored for reading
// afterwards. Nothing here resets itself: a test that runs several cases on one host has to clear
// sounds between them.
struct RecordingHost : GamePlayHost {
    bool sound = true;
    std::vector<std::string> sounds;
    std::vector<std::string> screens;
    int money = 0;
    int lives = 1;
    int world = 1, map = 1;
    bool autoHint = false;
    bool wroteResult = false, isPass = false, passAorB = false;
    // -1 is what a test reads while WriteResult has not been called.
    int passLevel = -1, passTimeStep = -1;
    int pickupsArrived = 0;

    bool SoundOn() const override { return sound; }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void AddMoney(int coins) override { money += coins; }
    void SpendMoney(int coins) override { money -= coins; }
    // Lives stop at 0: from 1, two calls give 0 and 0, not -1.
    void TakeLife() override { lives = lives > 0 ? lives - 1 : 0; }
    int WorldNo() const override { return world; }
    int MapNo() const override { return map; }
    bool IsAutoHint() const override { return autoHint; }
    void OpenScreen(const std::string& name, bool) override { screens.push_back(name); }
    void OnPickupArrived(int) override { ++pickupsArrived; }
    void WriteResult(bool pass, int level, bool aorb, int step) override
    {
        wroteResult = true;
        isPass = pass;
        passLevel = level;
        passAorB = aorb;
        passTimeStep = step;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& s : sounds) n += s == name;
        return n;
    }
};

// The row goes into x and the column into y, so P(4, 2) is row 4, column 2.
inline Vec2 P(int row, int column) { return {static_cast<float>(row), static_cast<float>(column)}; }

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed gives each test the same sequence of random numbers, so a failure comes
        // back on the next run. UseJewelNo is static and outlives a test, hence it is set again
        // here.
        engine::Random::Seed(11);
        GameConfigModel::UseJewelNo = {1, 2, 3, 4, 5, 6};
        board.SetHost(&host);
    }
    void Grid(const std::vector<std::string>& rows)
    {
        std::string error;
        ASSERT_TRUE(BoardText::ApplyGrid(board, rows, &error)) << error;
        // The chip goal is counted from the cells just drawn: a grid with two 'c' gives totals of
        // 2 and 2 and two flags, both false.
        board.TotalChipsCount = board.LeftChipsCount = 0;
        for (const Jewel& j : board.cells) board.TotalChipsCount += j.kind == JewelKind::chip;
        board.LeftChipsCount = board.TotalChipsCount;
        board.ChipFlying.assign(static_cast<size_t>(board.TotalChipsCount), false);
    }
    std::vector<std::string> Rows() const { return BoardText::ToGrid(board); }
    // Frames of the board alone: motion, then completions.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            board.UpdateCells(1.0f / 60);
            board.TickTimers(1.0f / 60);
        }
    }

    // Declared before board, so it is destroyed after it; SetUp hands its address to the board.
    RecordingHost host;
    Board board;
};

} // namespace lumorisle::test
