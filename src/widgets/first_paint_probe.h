#pragma once

// Start-up measurement: with KP7Z_EXIT_AFTER_FIRST_PAINT set in the environment, the watched
// window prints the monotonic clock once its first paint has been handled, then ends the
// program. The start-up benchmark reads that line; nothing else uses it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

class FirstPaintProbe : public QObject
{
public:
    static void watchIfRequested(QObject *window)
    {
        if (std::getenv("KP7Z_EXIT_AFTER_FIRST_PAINT"))
            window->installEventFilter(new FirstPaintProbe(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Report after the paint event itself has been handled.
            QTimer::singleShot(0, this, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first-paint-ns %lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    bool m_seen = false;
};
