// The installed program itself: its exit statuses and that a refused build
// writes nothing.
#include "DictTestSupport.h"

#include <gtest/gtest.h>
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
    // the scratch folder; returns its exit status, output in out.txt/err.txt.
    int Run(const std::string& arguments) {
        const std::string command = "cd '" + folder_.Path().string() +
                                    "' && '" TRIVULYA_DICT_EXE "' " + arguments +
                                    " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status)) {
            ADD_FAILURE() << "did not exit normally: " << command;
            return -1;
        }
        return WEXITSTATUS(status);
    }
    std::string Out() const { return ReadFile(folder_ / "out.txt"); }
    std::string Err() const { return ReadFile(folder_ / "err.txt"); }

    dict_test::ScratchFolder folder_;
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

    EXPECT_EQ(folder_.Listing(), "err.txt old.tvl out.txt words.txt");
}

}  // namespace
