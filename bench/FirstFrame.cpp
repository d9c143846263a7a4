// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a Qt Widgets program (LD_PRELOAD) to time its start-up: at
// its first painted frame it prints the monotonic clock, in nanoseconds, as
// "first frame <ns>" on standard output and ends the process at once, so that
// its peak memory is the memory it took to get there. The same library goes
// into the game and into both floors, so each pays the same for it.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

class FirstFrameWatch : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!seen_ && event->type() == QEvent::Paint && widget != nullptr && widget->isWindow()) {
            seen_ = true;
            // The paint event runs before the window's backing store is
            // flushed to the screen; a zero timer fires once that is done.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first frame %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

void WatchForFirstFrame() {
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstFrame)
