/*
 * Sends openWithDesktop through a replaceable opener kept in a function-local static, falling back
 * to QDesktopServices while that opener is empty; setUrlOpener swaps it.
 */
#include "url_opener.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace {

std::function<void(const QUrl &)> &currentOpener()
{
    static std::function<void(const QUrl &)> opener;
    return opener;
}

} // namespace

void openWithDesktop(const QUrl &url)
{
    if (currentOpener())
        currentOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

std::function<void(const QUrl &)> setUrlOpener(std::function<void(const QUrl &)> opener)
{
    return std::exchange(currentOpener(), std::move(opener));
}
