/*
 * Checks the static log functions by holding an engine LogCapture during each test and reading
 * back the lines it gathered, so the capture has to exist before the first call that is to be
 * seen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "app/util/Log.h"
#include "engine/core/Log.h"

using Voxtel::Util::Log;

TEST(LogTest, LinesGoOutUnchangedAtTheirLevel) {
    engine::LogCapture capture;
    Log::Info("[AndroidNativeManager] Awake error : none");
    Log::Warning("careful");
    Log::Error("Failed to create a X instance.");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].text, "[AndroidNativeManager] Awake error : none");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].text, "Failed to create a X instance.");
}

TEST(LogTest, ExceptionGivesItsMessageAndAnEmptyMessageAnEmptyLine) {
    engine::LogCapture capture;
    Log::Error(std::runtime_error("disk full"));
    Log::Error(std::runtime_error(""));
    Log::Error(std::make_exception_ptr(std::logic_error("from a routine")));
    // A null exception_ptr adds no line: the four calls leave three lines, while the empty message
    // above still counts as one.
    Log::Error(std::exception_ptr());
    auto lines = capture.Lines(engine::LogLevel::Error);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "disk full");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "from a routine");
}

TEST(LogTest, AcceptsLinesFromOtherThreads) {
    engine::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) Log::Info("worker line");
        });
    // Count is read only after the joins, when all 4 x 50 = 200 calls have returned; a lost line
    // would show as a smaller count.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 200u);
}
