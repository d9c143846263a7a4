// SPDX-License-Identifier: GPL-3.0-or-later
#include "Display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

const char kNoDisplayMessage[] =
    "trivulya: ошибка: не удалось открыть окно игры: нет графического рабочего стола. "
    "Запустите игру из меню рабочего стола (сеанс X11 или Wayland), а не из текстовой "
    "консоли.";

namespace {

// A message kept with its context. The context's strings are copied: a
// platform plugin that failed may be unloaded before the message is passed on.
struct THeldMessage {
    QtMsgType type;
    std::optional<std::string> file, function, category;
    int line;
    QString text;
};

std::optional<std::string> Copy(const char* text) {
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

const char* Pointer(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

std::mutex HeldMutex;  // Qt may report from its own threads as it starts
std::vector<THeldMessage> HeldMessages;
QtMessageHandler PreviousHandler = nullptr;

void PassOn(const THeldMessage& message) {
    const QMessageLogContext context(Pointer(message.file), message.line, Pointer(message.function),
                                     Pointer(message.category));
    PreviousHandler(message.type, context, message.text);
}

void PlatformFailureHandler(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    const std::lock_guard lock(HeldMutex);
    if (type != QtFatalMsg) {
        HeldMessages.push_back({type, Copy(context.file), Copy(context.function),
                                Copy(context.category), context.line, message});
        return;
    }
    // Qt's reasons are in English and name its plugins: only for whoever
    // asked Qt to tell them.
    if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS")) {
        for (const THeldMessage& held : HeldMessages) {
            PassOn(held);
        }
        PreviousHandler(type, context, message);
    }
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);  // an abort would leave a core file
}

}  // namespace

void ExitQuietlyOnPlatformFailure() {
    PreviousHandler = qInstallMessageHandler(PlatformFailureHandler);
}

void EndPlatformFailureHandling() {
    qInstallMessageHandler(PreviousHandler);
    std::vector<THeldMessage> held;
    {
        const std::lock_guard lock(HeldMutex);
        held.swap(HeldMessages);
    }
    for (const THeldMessage& message : held) {
        PassOn(message);
    }
}
