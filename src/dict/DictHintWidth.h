// SPDX-License-Identifier: GPL-3.0-or-later
// The hint line as the window shows it, for the checks.
#pragma once

#include "DictCheck.h"

#include <QGuiApplication>
#include <QString>

#include <memory>
#include <string_view>

namespace dict {

// The text the hint line is given for a hint of code page 1251 bytes.
QString HintLineText(std::string_view cp1251);

// Lays out code page 1251 hints as the hint line does: its font (HintLine.h),
// no wrapping, centred, a line for each break. The font and its metrics are
// made once, here. Needs a QGuiApplication for as long as the measure is used.
HintMeasure HintLineMeasure();

// The application the measure needs, on Qt's offscreen platform whatever
// QT_QPA_PLATFORM says: measuring text needs no display, and one that is not
// there would abort. Qt sees no argument but the program's name, so that no
// path given to the tool is taken for a Qt option. If Qt cannot start, the
// program ends with status 2 and says so in Russian.
std::unique_ptr<QGuiApplication> StartHintMeasuring(const char* programName);

// Qt's messages for the tool: its chatter is dropped, real errors go to
// standard error escaped, and a fatal one ends the program with status 2 and
// a Russian message in place of Qt's abort.
void ToolQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

}  // namespace dict
