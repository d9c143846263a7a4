// SPDX-License-Identifier: GPL-3.0-or-later
// Where build may write and what it reads: only regular files, never the
// input, never a device, links followed and kept, modes kept.
#include "DictFiles.h"
#include "DictTestSupport.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using dict_test::Listing;
using dict_test::ReadFile;
using dict_test::WriteFile;

class OutputTest : public testing::Test {
  protected:
    OutputTest() {
        WriteFile(folder_ / "words.txt", "кот - зверь\n");
        input_ = Stat(folder_ / "words.txt");
    }
    static struct stat Stat(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info;
    }
    std::string Write(const fs::path& path, const std::string& bytes = "new") {
        return dict::WriteDictionaryFile(path.string(), bytes, input_);
    }

    TempFolder folder_;
    struct stat input_ {};
};

TEST_F(OutputTest, NewFileGetsTheUsualModeUnderTheUmask) {
    const mode_t old = ::umask(027);
    const std::string error = Write(folder_ / "new.tvl");
    ::umask(old);
    ASSERT_EQ(error, "");
    EXPECT_EQ(ReadFile(folder_ / "new.tvl"), "new");
    EXPECT_EQ(Stat(folder_ / "new.tvl").st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(folder_.Path()), "new.tvl words.txt");
}

TEST_F(OutputTest, ExistingFileKeepsItsPermissionBits) {
    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        WriteFile(folder_ / "old.tvl", "old");
        ASSERT_EQ(::chmod((folder_ / "old.tvl").c_str(), mode), 0);
        EXPECT_EQ(Write(folder_ / "old.tvl"), "");
        EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "new");
        EXPECT_EQ(Stat(folder_ / "old.tvl").st_mode & 07777, mode);
    }
    EXPECT_EQ(Listing(folder_.Path()), "old.tvl words.txt");
}

TEST_F(OutputTest, LinkToRegularFileIsFollowedAndKept) {
    fs::create_directory(folder_ / "real");
    WriteFile(folder_ / "real" / "target.tvl", "old");
    ASSERT_EQ(::chmod((folder_ / "real" / "target.tvl").c_str(), 0600), 0);
    fs::create_symlink("real/target.tvl", folder_ / "link.tvl");

    EXPECT_EQ(Write(folder_ / "link.tvl"), "");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.tvl"));
    EXPECT_EQ(fs::read_symlink(folder_ / "link.tvl"), "real/target.tvl");
    EXPECT_EQ(ReadFile(folder_ / "real" / "target.tvl"), "new");
    EXPECT_EQ(Stat(folder_ / "real" / "target.tvl").st_mode & 07777, 0600u);
    // The temporary file went beside the target and is gone.
    EXPECT_EQ(Listing(folder_ / "real"), "target.tvl");
}

// Each refusal names the output and why, and leaves every file as it was.
TEST_F(OutputTest, RefusesWhatIsNotARegularFileOrIsTheInput) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder_ / "folder");
    fs::create_symlink("/dev/null", folder_ / "null-link");
    fs::create_symlink("fifo", folder_ / "fifo-link");
    fs::create_symlink("missing.tvl", folder_ / "dangling");
    fs::create_hard_link(folder_ / "words.txt", folder_ / "hard.txt");
    fs::create_symlink("words.txt", folder_ / "words-link");
    const struct stat null = Stat("/dev/null");

    struct Case {
        fs::path path;
        const char* why;
    };
    for (const Case& c : {
             Case{folder_ / "fifo", "именованный канал (FIFO)"},
             Case{folder_ / "fifo-link", "именованный канал (FIFO)"},
             Case{folder_ / "folder", "папка"},
             Case{folder_ / "null-link", "символьное устройство"},
             // Reading the device's status is all that happens to it.
             Case{"/dev/null", "символьное устройство"},
             Case{folder_ / "dangling", "несуществующий файл"},
             Case{folder_ / "words.txt", "тот же файл"},
             Case{folder_ / "hard.txt", "тот же файл"},
             Case{folder_ / "words-link", "тот же файл"},
             Case{folder_ / "." / "words.txt", "тот же файл"},
         }) {
        const std::string error = Write(c.path, "dictionary bytes");
        EXPECT_NE(error.find("не удалось записать " + c.path.string() + ": "), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(ReadFile(folder_ / "words.txt"), "кот - зверь\n");
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
    EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
    const struct stat nullAfter = Stat("/dev/null");
    EXPECT_TRUE(S_ISCHR(nullAfter.st_mode));
    EXPECT_EQ(nullAfter.st_rdev, null.st_rdev);
    EXPECT_EQ(Listing(folder_.Path()),
              "dangling fifo fifo-link folder hard.txt null-link words-link words.txt");
}

// Root may write anywhere, so under root the write runs as nobody, in a
// child process.
TEST_F(OutputTest, ReadOnlyFolderIsRefusedByName) {
    fs::create_directory(folder_ / "locked");
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((folder_ / "locked").c_str(), 0555), 0);
    const fs::path path = folder_ / "locked" / "out.tvl";
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(3);
            }
            std::cerr << Write(path);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "^не удалось записать .*/locked/out.tvl: нет прав на запись в папку .*/locked \\(нет "
        "прав доступа\\)$");
    EXPECT_EQ(Listing(folder_ / "locked"), "");
}

TEST_F(OutputTest, MissingFolderIsNamedAndNothingIsLeft) {
    const fs::path path = folder_ / "missing" / "out.tvl";
    EXPECT_EQ(Write(path), "не удалось записать " + path.string() + ": нет такого файла или папки");
    EXPECT_EQ(Listing(folder_.Path()), "words.txt");
}

TEST(Input, OnlyARegularFileIsRead) {
    const TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    WriteFile(folder / "words.txt", "bytes");
    struct Case {
        fs::path path;
        std::string error;
    };
    for (const Case& c : {
             Case{folder / "words.txt", ""},
             Case{folder / "fifo", "это не обычный файл, а именованный канал (FIFO)"},
             Case{folder.Path(), "это не обычный файл, а папка"},
             Case{"/dev/null", "это не обычный файл, а символьное устройство"},
             Case{folder / "missing", "нет такого файла или папки"},
         }) {
        const dict::InputFile input = dict::ReadInputFile(c.path.string());
        EXPECT_EQ(input.error,
                  c.error.empty() ? "" : "не открыть " + c.path.string() + ": " + c.error);
        EXPECT_EQ(input.bytes, c.error.empty() ? "bytes" : "");
    }
}

TEST(Messages, SystemErrorsInRussianAndPathsEscaped) {
    EXPECT_EQ(dict::SystemErrorText(ENOSPC), "на диске нет места");
    EXPECT_EQ(dict::SystemErrorText(EISDIR), "это папка");
    EXPECT_EQ(dict::SystemErrorText(EACCES), "нет прав доступа");
    EXPECT_EQ(dict::ShownPath("a\x1B[2Jb\n\xFF\u202E.tvl"), "a\\x1B[2Jb\\n\\xFF\\u202E.tvl");
    EXPECT_EQ(dict::ShownPath("слова.txt"), "слова.txt");
}

}  // namespace
