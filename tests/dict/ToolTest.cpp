// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program itself: its exit statuses and that a refused build
// writes nothing.
#include "DictHintWidth.h"
#include "DictTestSupport.h"
#include "TempFolder.h"
#include "Version.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

using dict_test::Cp;
using dict_test::ReadFile;
using dict_test::WriteFile;

class ToolTest : public testing::Test {
  protected:
    // Runs the program with `arguments` (already quoted for the shell) in
    // the scratch folder, under `environment` (assignments for env); returns
    // its exit status, output in out.txt/err.txt unless `output` says where.
    // A program that waits on something is stopped, and fails the test.
    int Run(const std::string& arguments, const std::string& environment = "",
            const std::string& output = ">out.txt") {
        const std::string command = "cd '" + folder_.Path().string() + "' && env " + environment +
                                    " timeout 20 '" TRIVULYA_DICT_EXE "' " + arguments + " " +
                                    output + " 2>err.txt";
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status)) {
            ADD_FAILURE() << "did not exit normally: " << command;
            return -1;
        }
        EXPECT_NE(WEXITSTATUS(status), 124) << "had to be stopped: " << command;
        return WEXITSTATUS(status);
    }
    std::string Out() const { return ReadFile(folder_ / "out.txt"); }
    std::string Err() const { return ReadFile(folder_ / "err.txt"); }

    TempFolder folder_;
};

TEST_F(ToolTest, ExitStatusSaysGoodProblemsOrWrongUse) {
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\n!"));
    WriteFile(folder_ / "bad.tvl", Cp("кот-зверь$\nдом-жильё$\r\n"));
    WriteFile(folder_ / "good.txt", "кот - зверь\n");

    struct Case {
        const char* arguments;
        int status;
    };
    for (const Case& c :
         {Case{"--help", 0}, Case{"check good.tvl", 0}, Case{"list bad.tvl", 0},
          Case{"build good.txt new.tvl", 0}, Case{"check bad.tvl", 1}, Case{"", 2},
          Case{"frobnicate good.tvl", 2}, Case{"check", 2}, Case{"check good.tvl bad.tvl", 2},
          Case{"build good.txt", 2}, Case{"check missing.tvl", 2}, Case{"check .", 2},
          Case{"build missing.txt new.tvl", 2}}) {
        EXPECT_EQ(Run(c.arguments), c.status) << c.arguments << "\n" << Err();
    }
}

TEST_F(ToolTest, CheckPrintsOneProblemALineThenTheSummary) {
    WriteFile(folder_ / "bad.tvl", Cp("кот-зверь$\nдом-жильё$\r\n"));
    ASSERT_EQ(Run("check bad.tvl"), 1);
    EXPECT_EQ(Out(),
              "запись 2, байт 10: после «$» записи 1 не CR LF: игра пропускает ровно два байта "
              "(LF и «д»), и слово записи 2 читается как «ом»\n"
              "файл, байт 23: нет завершающего «!» после последней записи\n"
              "Записей: 2, проблем: 2\n");
    EXPECT_EQ(Err(), "");
}

TEST_F(ToolTest, UsageGoesToStandardError) {
    ASSERT_EQ(Run("frobnicate"), 2);
    EXPECT_EQ(Out(), "");
    EXPECT_NE(Err().find("trivulya-dict --help"), std::string::npos) << Err();
}

TEST_F(ToolTest, BuildWritesWhatListShows) {
    WriteFile(folder_ / "words.txt", "# мои слова\nКот - Домашний зверь\nдом\tЖильё\n");
    ASSERT_EQ(Run("build words.txt words.tvl"), 0) << Err();
    EXPECT_EQ(ReadFile(folder_ / "words.tvl"), Cp("кот-Домашний зверь$\r\nдом-Жильё$\r\n!"));
    ASSERT_EQ(Run("list words.tvl"), 0);
    EXPECT_EQ(Out(), "1. кот - Домашний зверь\n2. дом - Жильё\n");
}

TEST_F(ToolTest, RefusedBuildLeavesNoFileBehind) {
    WriteFile(folder_ / "words.txt", "кот - зверь\nёж - колючий\n");

    ASSERT_EQ(Run("build words.txt new.tvl"), 1);
    EXPECT_NE(Err().find("words.txt: строка 2:"), std::string::npos) << Err();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.tvl"));

    WriteFile(folder_ / "old.tvl", "old bytes");
    ASSERT_EQ(Run("build words.txt old.tvl"), 1);
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "old bytes");

    EXPECT_EQ(dict_test::Listing(folder_.Path()), "err.txt old.tvl out.txt words.txt");
}

TEST_F(ToolTest, VersionIsTheProjects) {
    ASSERT_EQ(Run("--version"), 0);
    EXPECT_EQ(Out(), std::string("trivulya-dict ") + kProductVersion + "\n");
}

// A FIFO with no writer would block an open for ever; the tool refuses it
// at once, for every command.
TEST_F(ToolTest, NeverWaitsOnAnInputThatIsNotAFile) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    for (const char* arguments : {"check fifo", "list fifo", "build fifo out.tvl"}) {
        EXPECT_EQ(Run(arguments), 2) << arguments;
        EXPECT_EQ(Err(),
                  "trivulya-dict: не открыть fifo: это не обычный файл, а именованный "
                  "канал (FIFO)\n")
            << arguments;
    }
    EXPECT_EQ(Run("check missing.tvl"), 2);
    EXPECT_EQ(Err(), "trivulya-dict: не открыть missing.tvl: нет такого файла или папки\n");
}

TEST_F(ToolTest, BuildRefusesOutputsThatAreNotDictionaries) {
    const std::string text = "кот - зверь\n";
    WriteFile(folder_ / "w.txt", text);
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    for (const char* arguments : {"build w.txt w.txt", "build w.txt ./w.txt", "build w.txt fifo",
                                  "build w.txt /dev/null"}) {
        EXPECT_EQ(Run(arguments), 2) << arguments;
        EXPECT_NE(Err().find("trivulya-dict: не удалось записать "), std::string::npos) << Err();
        EXPECT_EQ(Out(), "");
    }
    EXPECT_EQ(ReadFile(folder_ / "w.txt"), text);
    EXPECT_EQ(dict_test::Listing(folder_.Path()), "err.txt fifo out.txt w.txt");
}

// A terminal over ssh: the caller's platform needs a display that is not
// there, and the tool measures on the offscreen one all the same.
TEST_F(ToolTest, NeedsNoDisplayWhateverThePlatformSays) {
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\n!"));
    WriteFile(folder_ / "w.txt", "кот - зверь\n");
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";
    EXPECT_EQ(Run("check good.tvl", noDisplay), 0) << Err();
    EXPECT_EQ(Run("build w.txt w.tvl", noDisplay), 0) << Err();
    EXPECT_EQ(Err(), "");
}

TEST(ToolQtMessage, QtThatCannotStartEndsWithStatusTwoInRussian) {
    EXPECT_EXIT(dict::ToolQtMessage(QtFatalMsg, QMessageLogContext(), "no platform \x1B[31m"),
                testing::ExitedWithCode(2),
                "trivulya-dict: не удалось запустить Qt.*\n.*no platform \\\\x1B\\[31m");
}

TEST_F(ToolTest, OutputThatCannotBeWrittenIsAFailure) {
    WriteFile(folder_ / "good.tvl", Cp("кот-зверь$\r\n!"));
    for (const char* arguments : {"list good.tvl", "check good.tvl", "--help"}) {
        EXPECT_EQ(Run(arguments, "", ">/dev/full"), 2) << arguments;
        EXPECT_EQ(Err(), "trivulya-dict: не удалось вывести результат: на диске нет места\n");
    }
}

TEST_F(ToolTest, MessagesNeverCarryRawControlBytes) {
    WriteFile(folder_ / "w.txt", "к\x1B[31mот - зверь\n");
    ASSERT_EQ(Run("build w.txt w.tvl"), 1);
    EXPECT_EQ(Err().find('\x1B'), std::string::npos) << Err();
    EXPECT_NE(Err().find("«к\\x1B[31mот»"), std::string::npos) << Err();
}

}  // namespace
