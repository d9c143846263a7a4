// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game on a real display server, as a desktop sees it: the
// window's class on X11 and its app_id on Wayland must name the installed menu
// entry, so that a task bar shows the window under the entry and its icon.
// Run by with-display.sh, which starts the server and sets the environment.
#include "Fixtures.h"
#include "TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The installed launcher and share folder of the staged install (below).
QString StageLauncher();
QString StageShare();

// What a desktop reads of the installed game: the id of its AppStream data
// and the keys of the menu entry named after that id.
struct InstalledEntry {
    QString id;
    std::map<QString, QString> keys;
};

InstalledEntry ReadInstalledEntry() {
    InstalledEntry entry;
    const QDir share(StageShare());
    const QStringList found =
        QDir(share.filePath(QStringLiteral("metainfo"))).entryList(QDir::Files);
    EXPECT_EQ(found.size(), 1) << "one AppStream file";
    if (found.size() != 1) {
        return entry;
    }
    QFile file(share.filePath(QStringLiteral("metainfo/") + found.first()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("component")) {
            continue;  // descend into it
        }
        if (xml.name() == QStringLiteral("id")) {
            entry.id = xml.readElementText();
            break;
        }
        xml.skipCurrentElement();
    }
    EXPECT_FALSE(entry.id.isEmpty()) << "no <id> in " << found.first().toStdString();
    EXPECT_EQ(found.first(), entry.id + QStringLiteral(".metainfo.xml"));

    QFile desktop(share.filePath(QStringLiteral("applications/%1.desktop").arg(entry.id)));
    EXPECT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text))
        << "no menu entry named after the id " << entry.id.toStdString();
    bool inMainGroup = false;
    while (!desktop.atEnd()) {
        const QString line = QString::fromUtf8(desktop.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
        } else if (inMainGroup && line.contains(u'=') && !line.startsWith(u'#')) {
            entry.keys[line.section(u'=', 0, 0)] = line.section(u'=', 1);
        }
    }
    return entry;
}

// Output of a helper program; fails the test if it does not finish well.
QString Output(const QString& program, const QStringList& arguments,
               const QString& folder = QString()) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Tries `found` every tenth of a second for up to ten seconds.
bool Eventually(const std::function<bool()>& found) {
    for (int i = 0; i < 100; ++i) {
        if (found()) {
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

// The installed `trivulya` command, started in an empty folder: it plays the
// bundled dictionary, so the window stays up until the test ends it.
class InstalledGame {
  public:
    InstalledGame() {
        game_.setWorkingDirectory(QString::fromStdString(folder_.Path().string()));
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        game_.start(StageLauncher(), {});
        EXPECT_TRUE(game_.waitForStarted());
    }
    ~InstalledGame() {
        game_.kill();
        game_.waitForFinished();
    }
    InstalledGame(const InstalledGame&) = delete;
    InstalledGame& operator=(const InstalledGame&) = delete;

    // The launcher replaces itself with the game, so this is the game's.
    qint64 Pid() const { return game_.processId(); }
    bool Running() const { return game_.state() == QProcess::Running; }

  private:
    TempFolder folder_;
    QProcess game_;
};

// The client window of a process on the X server, or an empty string.
QString X11WindowOf(qint64 pid) {
    static const QRegularExpression window(QStringLiteral(R"(^\s*(0x[0-9a-f]+) )"));
    const QStringList lines =
        Output(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
            .split(u'\n');
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = window.match(line);
        // Only mapped, classed windows: Qt's helper windows have no class.
        if (!match.hasMatch() || line.contains(QStringLiteral(": ()"))) {
            continue;
        }
        const QString id = match.captured(1);
        const QString owner = Output(
            QStringLiteral("xprop"),
            {QStringLiteral("-id"), id, QStringLiteral("-notype"), QStringLiteral("_NET_WM_PID")});
        if (owner.trimmed() == QStringLiteral("_NET_WM_PID = %1").arg(pid)) {
            return id;
        }
    }
    return {};
}

TEST(X11Desktop, WindowClassIsTheInstalledMenuEntrys) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run through with-display.sh x11";
    const InstalledEntry entry = ReadInstalledEntry();
    ASSERT_FALSE(entry.id.isEmpty());
    ASSERT_TRUE(entry.keys.count(QStringLiteral("StartupWMClass")))
        << "the menu entry names no window class";
    EXPECT_EQ(entry.keys.at(QStringLiteral("StartupWMClass")), entry.id);
    // The entry's icon is in the installed theme, drawn and as SVG.
    const QString icon = entry.keys.count(QStringLiteral("Icon"))
                             ? entry.keys.at(QStringLiteral("Icon"))
                             : QString();
    const QDir hicolor(StageShare() + QStringLiteral("/icons/hicolor"));
    EXPECT_TRUE(hicolor.exists(QStringLiteral("48x48/apps/%1.png").arg(icon)))
        << icon.toStdString();
    EXPECT_TRUE(hicolor.exists(QStringLiteral("scalable/apps/%1.svg").arg(icon)))
        << icon.toStdString();

    InstalledGame game;
    QString window;
    ASSERT_TRUE(Eventually([&] { return !(window = X11WindowOf(game.Pid())).isEmpty(); }))
        << "the game shows no window";
    const QString wmClass = Output(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), window, QStringLiteral("-notype"), QStringLiteral("WM_CLASS")});
    // WM_CLASS holds the instance, then the class a desktop matches.
    static const QRegularExpression classes(
        QStringLiteral("^WM_CLASS = \"([^\"]*)\", \"([^\"]*)\""));
    const QRegularExpressionMatch match = classes.match(wmClass.trimmed());
    ASSERT_TRUE(match.hasMatch()) << wmClass.toStdString();
    EXPECT_EQ(match.captured(2), entry.keys.at(QStringLiteral("StartupWMClass")));
    EXPECT_FALSE(match.captured(1).isEmpty());
    EXPECT_TRUE(game.Running());
}

// The number of pixels of a colour in the compositor's latest picture of its
// whole output.
int PixelsOnScreen(QRgb colour) {
    const TempFolder folder;
    const QString path = QString::fromStdString(folder.Path().string());
    Output(QStringLiteral("weston-screenshooter"), {}, path);
    const QStringList shots = QDir(path).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (shots.size() != 1) {
        ADD_FAILURE() << "weston-screenshooter wrote " << shots.size() << " pictures";
        return 0;
    }
    const QImage shot =
        QImage(QDir(path).filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            count += line[x] == (colour | 0xff000000u) ? 1 : 0;
        }
    }
    return count;
}

QString WestonLog() {
    QFile log(qEnvironmentVariable("TRIVULYA_DISPLAY_DIR") + QStringLiteral("/weston.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

TEST(WaylandDesktop, GameShowsItsWindowUnderTheInstalledMenuEntrysId) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        << "run through with-display.sh wayland";
    ASSERT_EQ(qEnvironmentVariable("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    const InstalledEntry entry = ReadInstalledEntry();
    ASSERT_FALSE(entry.id.isEmpty());

    InstalledGame game;
    // The key panel is pure yellow, 222 by 121 pixels less the keys on it;
    // nothing else on weston's desktop comes near that much.
    constexpr int kPanelYellow = 5000;
    EXPECT_TRUE(Eventually([] { return PixelsOnScreen(qRgb(255, 255, 0)) >= kPanelYellow; }))
        << "the compositor never showed the key panel";
    const QString appId = QStringLiteral(R"(set_app_id("%1"))").arg(entry.id);
    EXPECT_TRUE(WestonLog().contains(appId)) << "the window's app_id is not the entry's id";

    // Still up a moment later, and still drawn.
    QThread::msleep(1000);
    EXPECT_TRUE(game.Running());
    EXPECT_GE(PixelsOnScreen(qRgb(255, 255, 0)), kPanelYellow);
}

// A core application for QProcess and the image readers, without a platform
// of its own: the test must not change which display the game is shown on.
// The project is installed once into the program's own temporary folder, so
// that the tests see the files a user's install has.
class InstalledProject : public testing::Environment {
  public:
    void SetUp() override {
        application_ = std::make_unique<QCoreApplication>(argc_, argv_);
        QProcess install;
        install.setProcessChannelMode(QProcess::ForwardedChannels);
        install.start(QStringLiteral(TRIVULYA_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(TRIVULYA_BUILD_DIR),
                       QStringLiteral("--prefix"), Prefix(), QStringLiteral("--config"),
                       QStringLiteral(TRIVULYA_BUILD_CONFIG)});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(install.exitCode(), 0) << "the staged install failed";
    }
    void TearDown() override { application_.reset(); }

    QString Prefix() const { return QString::fromStdString(stage_.Path().string()); }

  private:
    int argc_ = 1;
    char name_[14] = "desktop_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
    TempFolder stage_;
};

InstalledProject* const kInstalledProject =
    static_cast<InstalledProject*>(testing::AddGlobalTestEnvironment(new InstalledProject));

QString StageLauncher() {
    return kInstalledProject->Prefix() + QStringLiteral("/" TRIVULYA_INSTALL_GAMESDIR "/trivulya");
}

QString StageShare() {
    return kInstalledProject->Prefix() + QStringLiteral("/" TRIVULYA_INSTALL_DATADIR);
}

}  // namespace
