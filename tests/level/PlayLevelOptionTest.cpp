// The --play-level developer option's parsing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/scene/PlayLevelOption.h"

namespace {

// Feeds argv-shaped argument lists to the option parser and checks what it takes out, what it
// leaves and what it refuses. Args owns the text and exposes raw pointers into it. Extract works
// on argc and the pointer array in place, so Remaining reads back the first argc pointers rather
// than the strings, which never change.
struct Args {
    explicit Args(std::vector<std::string> values) : strings(std::move(values)) {
        // These pointers lead into the elements of strings, so that vector must not grow or be
        // reassigned afterwards, nor the Args copied.
        for (auto& s : strings) pointers.push_back(s.data());
        // Ends the array as main's argv ends; argc leaves this null out, so five strings give six
        // pointers and argc 5.
        pointers.push_back(nullptr);
        argc = static_cast<int>(strings.size());
    }
    std::vector<std::string> Remaining() const {
        std::vector<std::string> rest;
        for (int i = 0; i < argc; ++i) rest.emplace_back(pointers[static_cast<size_t>(i)]);
        return rest;
    }
    std::vector<std::string> strings;
    std::vector<char*> pointers;
    int argc = 0;
};

TEST(PlayLevelOption, TakesTheOptionOutAndKeepsTheOthersInOrder) {
    for (auto form : {std::vector<std::string>{"frimpo2", "--headless", "--play-level", "12", "--frames", "5"},
                      std::vector<std::string>{"frimpo2", "--headless", "--play-level=12", "--frames", "5"}}) {
        Args args(form);
        // Starts at a value no case expects, so a parse that never writes the level fails the
        // check.
        int level = -1;
        std::string error;
        ASSERT_TRUE(FZ2::PlayLevelOption::Extract(args.argc, args.pointers.data(), level, error)) << error;
        EXPECT_EQ(level, 12);
        EXPECT_EQ(args.Remaining(), (std::vector<std::string>{"frimpo2", "--headless", "--frames", "5"}));
    }
}

TEST(PlayLevelOption, AbsentOptionIsLevelZeroAndBadValuesAreRefused) {
    Args plain({"frimpo2", "--headless"});
    int level = -1;
    std::string error;
    ASSERT_TRUE(FZ2::PlayLevelOption::Extract(plain.argc, plain.pointers.data(), level, error));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(plain.argc, 2);
    for (auto bad : {std::vector<std::string>{"frimpo2", "--play-level"}, std::vector<std::string>{"frimpo2", "--play-level", "x"},
                     std::vector<std::string>{"frimpo2", "--play-level=0"}, std::vector<std::string>{"frimpo2", "--play-level=-3"}}) {
        Args args(bad);
        error.clear();
        EXPECT_FALSE(FZ2::PlayLevelOption::Extract(args.argc, args.pointers.data(), level, error)) << bad.back();
        EXPECT_NE(error.find("--play-level"), std::string::npos);
    }
}

}  // namespace
