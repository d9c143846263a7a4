// SPDX-License-Identifier: GPL-3.0-or-later
#include "DictFiles.h"

#include "DictCheck.h"
#include "Dictionary.h"

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace dict {

namespace {

// What a file that is not a regular one is, for a message.
std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "именованный канал (FIFO)";
    }
    if (S_ISCHR(mode)) {
        return "символьное устройство";
    }
    if (S_ISBLK(mode)) {
        return "блочное устройство";
    }
    if (S_ISDIR(mode)) {
        return "папка";
    }
    if (S_ISSOCK(mode)) {
        return "сокет";
    }
    return "особый файл";
}

// The C library's own text in Russian where the system has that translation.
std::string LibraryText(int error) {
    static const locale_t russian = newlocale(LC_MESSAGES_MASK, "ru_RU.UTF-8", locale_t{});
    static const locale_t plain = newlocale(LC_MESSAGES_MASK, "C", locale_t{});
    if (russian == locale_t{} || plain == locale_t{}) {
        return {};
    }
    const std::string text = strerror_l(error, russian);
    return text == strerror_l(error, plain) ? std::string() : text;
}

std::string CannotWrite(const std::string& path, const std::string& why) {
    return "не удалось записать " + ShownPath(path) + ": " + why;
}

}  // namespace

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "нет такого файла или папки";
        case EACCES:
        case EPERM:
            return "нет прав доступа";
        case EISDIR:
            return "это папка";
        case ENOTDIR:
            return "часть пути — не папка";
        case ENOSPC:
            return "на диске нет места";
        case EDQUOT:
            return "исчерпана дисковая квота";
        case EROFS:
            return "файловая система только для чтения";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case ELOOP:
            return "слишком много символических ссылок подряд";
        case EIO:
            return "ошибка ввода-вывода";
        case EFBIG:
            return "файл слишком велик";
        default:
            break;
    }
    if (std::string text = LibraryText(error); !text.empty()) {
        return text;
    }
    return "системная ошибка " + std::to_string(error);
}

std::string ShownPath(const std::string& path) {
    return EscapeUtf8(path);
}

InputFile ReadInputFile(const std::string& path) {
    InputFile input;
    int failure = 0;
    const DictionaryFile file = OpenDictionary(path.c_str(), &failure);
    if (!file) {
        struct stat info {};
        if (failure == kNotRegularFile && ::stat(path.c_str(), &info) == 0) {
            input.error = "не открыть " + ShownPath(path) + ": это не обычный файл, а " +
                          KindOf(info.st_mode);
        } else {
            input.error =
                "не открыть " + ShownPath(path) + ": " +
                (failure == kNotRegularFile ? "это не обычный файл" : SystemErrorText(failure));
        }
        return input;
    }
    ::fstat(::fileno(file.get()), &input.info);
    errno = 0;
    auto bytes = ReadWholeFile(file.get());
    if (!bytes) {
        input.error =
            "не прочесть " + ShownPath(path) + ": " + SystemErrorText(errno ? errno : EIO);
        return input;
    }
    input.bytes = std::move(*bytes);
    return input;
}

std::string WriteDictionaryFile(const std::string& path, std::string_view bytes,
                                const struct stat& input) {
    namespace fs = std::filesystem;
    // A link is followed to the file it names, so that the link stays and
    // its target gets the dictionary.
    fs::path target(path);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        std::error_code error;
        target = fs::canonical(target, error);
        if (error) {
            return CannotWrite(
                path, "символическая ссылка ведёт на " + (error.value() == ENOENT
                                                              ? std::string("несуществующий файл")
                                                              : SystemErrorText(error.value())));
        }
    }
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        return CannotWrite(path, SystemErrorText(errno));
    }
    if (exists && !S_ISREG(info.st_mode)) {
        return CannotWrite(path, "это не обычный файл, а " + KindOf(info.st_mode) +
                                     "; словарь пишется только в обычный файл");
    }
    if (exists && info.st_dev == input.st_dev && info.st_ino == input.st_ino) {
        return CannotWrite(path, "это тот же файл, что и текст словаря; дайте словарю другое имя");
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about
    // "." + std::string.
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        return CannotWrite(path, error == EACCES || error == EPERM || error == EROFS
                                     ? "нет прав на запись в папку " + ShownPath(folder.string()) +
                                           " (" + SystemErrorText(error) + ")"
                                     : SystemErrorText(error));
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return CannotWrite(path, SystemErrorText(error));
    };

    // mkstemp makes the file private: give it the mode the old file had, or
    // the one any new file gets.
    mode_t mode = 0;
    if (exists) {
        // Keep the owner where we may (root, or a group we belong to); the
        // mode is set after, since a change of owner clears set-id bits.
        if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
        }
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) {
        return fail(errno);
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return fail(errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return CannotWrite(path, SystemErrorText(error));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return CannotWrite(path, SystemErrorText(error));
    }
    return {};
}

}  // namespace dict
