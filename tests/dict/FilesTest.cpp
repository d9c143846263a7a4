// SPDX-License-Identifier: GPL-3.0-or-later
// Where build may write and what it reads: only regular files, never the
// input, never a device, links followed and kept, modes kept.
#include "DictFiles.h"
#include "DictMessages.h"
#include "DictTestSupport.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dict_test::Listing;
using dict_test::ReadFile;
using dict_test::WriteFile;

// The constructor makes words.txt before each test body runs, so the full listings below name it
// beside whatever the test itself made. Its stat goes with each Write as the input that the output
// must not replace.
class OutputTest : public testing::Test {
  protected:
    OutputTest() {
        WriteFile(folder_ / "words.txt", "кот - зверь\n");
        // Taken as a stat, not a path: a hard link or a symbolic link to words.txt then gives the
        // same device and inode, however its name is spelled.
        input_ = Stat(folder_ / "words.txt");
    }
    // Follows links, so for a link this tells about the file it leads to. A failed stat is
    // recorded with EXPECT because gtest's ASSERT macros return nothing and so cannot stand in a
    // function with a result.
    static struct stat Stat(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info;
    }
    // Returns the error text, empty when the write succeeded. Warnings go to warnings_, which is
    // replaced on each call, so a test must look at them before it writes again.
    std::string Write(const fs::path& path, const std::string& bytes = "new",
                      const dict::WriteOptions& options = {}) {
        const dict::WriteResult result =
            dict::WriteDictionaryFile(path.string(), bytes, input_, options);
        warnings_ = result.warnings;
        return result.error;
    }

    TempFolder folder_;
    struct stat input_ {};
    std::vector<std::string> warnings_;  // of the last Write
};

TEST_F(OutputTest, NewFileGetsTheUsualModeUnderTheUmask) {
    // A new file asks for 0666 and the umask takes bits away: 0666 without 027 is 0640. The umask
    // belongs to the whole process, so it is put back before the first ASSERT, which could leave
    // the test early and pass 027 on to later tests.
    const mode_t old = ::umask(027);
    const std::string error = Write(folder_ / "new.tvl");
    ::umask(old);
    ASSERT_EQ(error, "");
    EXPECT_EQ(ReadFile(folder_ / "new.tvl"), "new");
    // The mask 07777 drops the file type and keeps the permission bits together with setuid,
    // setgid and sticky, so an unwanted special bit would fail here too.
    EXPECT_EQ(Stat(folder_ / "new.tvl").st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(folder_.Path()), "new.tvl words.txt");
}

TEST_F(OutputTest, ExistingFileKeepsItsPermissionBits) {
    // Under the common umask 022 a new file would get 0644, which is none of these three, so the
    // mode has to come from the file being replaced.
    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        // From the second round on the file holds "new" from the round before. Putting "old" back
        // makes the check after Write mean something each time.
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
    // The target is relative to the link's own folder, not to the working directory, so a writer
    // that resolves it from anywhere else would miss real/target.tvl.
    fs::create_symlink("real/target.tvl", folder_ / "link.tvl");

    EXPECT_EQ(Write(folder_ / "link.tvl"), "");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.tvl"));
    // The text of the link is compared as well: a link remade with an absolute path would still
    // lead to the right file but would fail here.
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
    fs::create_symlink("fifo", folder_ / "fifo-link");
    // Nothing named missing.tvl exists. The listing at the end also shows that the refused write
    // did not create it through the link.
    fs::create_symlink("missing.tvl", folder_ / "dangling");
    // A second name for the same inode: comparing paths, even resolved ones, would not show that
    // this is the input.
    fs::create_hard_link(folder_ / "words.txt", folder_ / "hard.txt");
    fs::create_symlink("words.txt", folder_ / "words-link");

    struct Case {
        fs::path path;
        const char* why;
    };
    for (const Case& c : {
             Case{folder_ / "fifo", "именованный канал (FIFO)"},
             Case{folder_ / "fifo-link", "именованный канал (FIFO)"},
             Case{folder_ / "folder", "папка"},
             Case{folder_ / "dangling", "это символическая ссылка на файл, которого нет"},
             Case{folder_ / "words.txt", "тот же файл"},
             Case{folder_ / "hard.txt", "тот же файл"},
             Case{folder_ / "words-link", "тот же файл"},
             Case{folder_ / "." / "words.txt", "тот же файл"},
         }) {
        // No one reads the FIFO, so a plain open for writing would block. A test that hangs here
        // means the output was opened before its type was checked.
        const std::string error = Write(c.path, "dictionary bytes");
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the path as it was given, "." included.
        EXPECT_EQ(error.rfind(c.path.string() + ": ошибка: не удалось записать словарь: ", 0), 0u)
            << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(ReadFile(folder_ / "words.txt"), "кот - зверь\n");
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
    EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
    EXPECT_EQ(Listing(folder_.Path()),
              "dangling fifo fifo-link folder hard.txt words-link words.txt");
}

// Root may write anywhere, so under root the write runs as nobody, in a
// child process.
TEST_F(OutputTest, ReadOnlyFolderIsRefusedByName) {
    fs::create_directory(folder_ / "locked");
    // The user nobody must be able to pass through the outer folder. Otherwise the write would
    // fail on the way to "locked" and not for the reason tested.
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((folder_ / "locked").c_str(), 0555), 0);
    const fs::path path = folder_ / "locked" / "out.tvl";
    // The statement runs in a child process, so giving up root there does not touch the tests that
    // follow. The group is changed first, because after setuid the process no longer has the right
    // to change it.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                // A status other than the expected 0, so failing to become nobody fails the test
                // and is not taken for a refused write.
                std::_Exit(3);
            }
            std::cerr << Write(path);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "^.*/locked/out.tvl: ошибка: не удалось записать словарь в папку .*/locked: нет "
        "прав на запись в эту папку\\. Попросите права у её владельца или выберите другую "
        "папку\\.$");
    EXPECT_EQ(Listing(folder_ / "locked"), "");
}

TEST_F(OutputTest, MissingFolderIsNamedAndNothingIsLeft) {
    const fs::path path = folder_ / "missing" / "out.tvl";
    EXPECT_EQ(Write(path), path.string() +
                               ": ошибка: не удалось записать словарь: такой папки нет. Проверьте "
                               "имя папки или сначала создайте её.");
    // The missing folder must not be created on the way to the error either.
    EXPECT_EQ(Listing(folder_.Path()), "words.txt");
}

TEST(Input, OnlyARegularFileIsRead) {
    const TempFolder folder;
    // Opening a FIFO for reading waits for a writer, and there is none, so the type has to be
    // found out without a blocking open.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    WriteFile(folder / "words.txt", "bytes");
    struct Case {
        fs::path path;
        std::string error;  // after "не удалось открыть"
    };
    for (const Case& c : {
             Case{folder / "words.txt", ""},
             // What the path is, not "файл: это не файл".
             Case{folder / "fifo",
                  ": это не файл на диске, а именованный канал (FIFO). Укажите файл."},
             Case{folder.Path(), ": это папка, а не файл. Укажите имя файла."},
             Case{folder / "missing",
                  " файл: нет такого файла или папки. Проверьте имя файла и папку."},
         }) {
        const dict::InputFile input = dict::ReadInputFile(c.path.string(), 100);
        // An empty expectation stands for success, where the whole error must be empty. Otherwise
        // the common beginning is put before the part that differs.
        EXPECT_EQ(input.error, c.error.empty()
                                   ? ""
                                   : c.path.string() + ": ошибка: не удалось открыть" + c.error);
        EXPECT_EQ(input.bytes, c.error.empty() ? "bytes" : "");
    }
}

// A dictionary goes where the game can open it by name: a special output
// gets a message that says so and how to see what was built.
TEST_F(OutputTest, SpecialOutputSaysADictionaryIsAFile) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    const std::string error = Write(folder_ / "fifo");
    EXPECT_NE(error.find("именованный канал (FIFO)"), std::string::npos) << error;
    EXPECT_NE(error.find("игра читает словарь только из файла. Укажите имя файла, например "
                         "«descriptor.tvl»; посмотреть записи словаря можно командой "
                         "«trivulya-dict list descriptor.tvl»."),
              std::string::npos)
        << error;
}

TEST_F(OutputTest, ReadOnlyOutputIsKeptUnlessForced) {
    WriteFile(folder_ / "old.tvl", "old");
    // Replacing a file by rename needs write permission on the folder, not on the file, so mode
    // 0444 does not stop it by itself. The refusal has to come from a check of the mode.
    ASSERT_EQ(::chmod((folder_ / "old.tvl").c_str(), 0444), 0);
    const std::string error = Write(folder_ / "old.tvl");
    EXPECT_EQ(error, (folder_ / "old.tvl").string() +
                         ": ошибка: не удалось записать словарь: файл доступен только для "
                         "чтения. Если его действительно нужно "
                         "заменить, наберите: «trivulya-dict build --force СПИСОК СЛОВАРЬ».");
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "old");

    dict::WriteOptions force;
    force.replaceReadOnly = true;
    EXPECT_EQ(Write(folder_ / "old.tvl", "new", force), "");
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "new");
    // Force lifts the refusal but does not loosen the mode: the new file is read-only again, and
    // the next build without force would be refused.
    EXPECT_EQ(Stat(folder_ / "old.tvl").st_mode & 07777, 0444u);
    EXPECT_EQ(Listing(folder_.Path()), "old.tvl words.txt");
}

// Replacing a file gives the new dictionary to this name only: the warning
// says what the other names keep.
TEST_F(OutputTest, HardLinkedOutputIsWrittenWithAWarning) {
    WriteFile(folder_ / "old.tvl", "old");
    fs::create_hard_link(folder_ / "old.tvl", folder_ / "other.tvl");
    EXPECT_EQ(Write(folder_ / "old.tvl"), "");
    // ASSERT, because the next check reads element 0, which an empty vector does not have.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0],
              "у этого файла есть ещё 1 имя (жёсткая ссылка): новый словарь "
              "записан только "
              "под этим именем, под другим остался прежний. Если новый словарь "
              "нужен и там, соберите его ещё раз под тем именем.");
    EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "new");
    // Rename points old.tvl at a new inode, while other.tvl still leads to the former one with its
    // former bytes.
    EXPECT_EQ(ReadFile(folder_ / "other.tvl"), "old");
    // The name now has a file of its own: no other name to warn about.
    EXPECT_EQ(Write(folder_ / "old.tvl"), "");
    EXPECT_TRUE(warnings_.empty());
}

// The temporary name does not grow with the output's, so every name the
// file system takes works.
TEST_F(OutputTest, AnyNameTheFileSystemTakesWorks) {
    // 255 bytes is the longest name common Linux file systems take, so a temporary name made by
    // adding even one character to the output's would fail at that length.
    for (const std::size_t length : {1u, 200u, 247u, 248u, 254u, 255u}) {
        const std::string name(length, 'a');
        EXPECT_EQ(Write(folder_ / name), "") << length;
        EXPECT_EQ(ReadFile(folder_ / name), "new") << length;
        fs::remove(folder_ / name);
    }
    EXPECT_EQ(Listing(folder_.Path()), "words.txt");
}

// Interrupted with the temporary file written, the build removes it and
// ends by the signal, leaving the old dictionary as it was.
TEST_F(OutputTest, InterruptRemovesTheTemporaryFile) {
    WriteFile(folder_ / "old.tvl", "old");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        dict::WriteOptions interrupt;
        // Called when the new bytes are in the temporary file but old.tvl is not yet replaced. A
        // signal raised by a thread for itself is delivered before raise returns, so the interrupt
        // lands exactly there.
        interrupt.beforeRename = [signal] { ::raise(signal); };
        // Each signal kills a child of its own, and the parent then looks at the folder they
        // share. KilledBySignal wants death by the signal itself: a handler that cleaned up and
        // called exit would not pass.
        EXPECT_EXIT(Write(folder_ / "old.tvl", "new", interrupt), testing::KilledBySignal(signal),
                    "");
        EXPECT_EQ(Listing(folder_.Path()), "old.tvl words.txt") << signal;
        EXPECT_EQ(ReadFile(folder_ / "old.tvl"), "old");
    }
    // Once written, the signals are the program's again.
    EXPECT_EQ(Write(folder_ / "old.tvl"), "");
    // With a null new action sigaction only reports the current one, so asking does not change
    // what is checked.
    struct sigaction action {};
    ::sigaction(SIGTERM, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST(Input, SourceOverTheLimitIsRefused) {
    const TempFolder folder;
    // One byte over the limit of 100. The last check reads the same file with a limit of 101, so a
    // size equal to the limit is still accepted.
    WriteFile(folder / "words.txt", std::string(101, 'a'));
    const dict::InputFile input = dict::ReadInputFile((folder / "words.txt").string(), 100);
    EXPECT_EQ(
        input.error.rfind((folder / "words.txt").string() + ": ошибка: список слов больше", 0), 0u)
        << input.error;
    EXPECT_EQ(input.bytes, "");
    EXPECT_EQ(dict::ReadInputFile((folder / "words.txt").string(), 101).bytes,
              std::string(101, 'a'));
}

// Russian whatever the locale: the errors a user meets have our own words.
TEST(Messages, SystemErrorsInRussianAndPathsEscaped) {
    struct Case {
        int error;
        const char* text;
    };
    for (const Case& c : {
             Case{ENOENT, "нет такого файла или папки. Проверьте имя файла и папку."},
             Case{EACCES,
                  "нет прав доступа. Попросите права у владельца файла или выберите другое "
                  "место."},
             Case{EISDIR, "это папка, а не файл. Укажите имя файла."},
             Case{ENOTDIR,
                  "одна из папок на пути к файлу — не папка, а файл. Проверьте, в какой папке "
                  "лежит файл."},
             Case{ENOSPC, "на диске нет места. Освободите место и повторите команду."},
             Case{EROFS, "диск доступен только для чтения. Запишите словарь в другое место."},
             Case{EFBIG, "файл слишком велик для этого диска. Запишите словарь в другое место."},
             Case{EPIPE,
                  "программа, которой передан вывод, уже закрылась. Запустите команду "
                  "снова и дождитесь конца вывода."},
             Case{EMFILE,
                  "открыто слишком много файлов. Закройте другие программы и повторите "
                  "команду."},
             Case{ENAMETOOLONG, "слишком длинное имя. Выберите имя короче."},
             Case{ENOMEM, "не хватило памяти. Закройте другие программы и повторите команду."},
         }) {
        EXPECT_EQ(dict::msg::SystemError(c.error), c.text) << c.error;
    }
    // The rest in the C library's Russian where it has it, else by number:
    // never in English.
    const std::string other = dict::msg::SystemError(EOVERFLOW);
    EXPECT_FALSE(other.empty());
    // The C library's English text for EOVERFLOW begins with "Value", so finding that word would
    // mean an English message got through.
    EXPECT_EQ(other.find("Value"), std::string::npos) << other;
    // Shown raw, the escape sequence would clear the terminal, the newline would split the message
    // and U+202E would turn the text after it right to left. The byte 0xFF is not valid UTF-8, so
    // it is shown by its value.
    EXPECT_EQ(dict::ShownPath("a\x1B[2Jb\n\xFF\u202E.tvl"), "a\\x1B[2Jb\\n\\xFF\\u202E.tvl");
    // Ordinary Cyrillic stays as it is: escaping everything outside ASCII would make the user's
    // own file names unreadable.
    EXPECT_EQ(dict::ShownPath("слова.txt"), "слова.txt");
}

}  // namespace
