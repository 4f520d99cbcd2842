// Baseline for the start-up benchmark: the least a Qt program showing a channel table needs.
// It draws the same kind of content as kp7z (menu bar, 17x9 grid, Chinese captions) so that
// both pay for loading CJK fonts, and the comparison measures only what kp7z adds on top.

#include "first_paint_probe.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace {

constexpr int Rows = 17;
constexpr int Columns = 9;

void addMenu(QMenuBar *bar, const QString &title, const QStringList &items)
{
    QMenu *menu = bar->addMenu(title);
    for (const QString &item : items)
        menu->addAction(item);
}

QTableWidget *makeTable(QWidget *parent)
{
    auto *table = new QTableWidget(Rows, Columns, parent);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();

    const QStringList headings = {
        QStringLiteral("信道"),     QStringLiteral("接收频率"), QStringLiteral("亚音频"),
        QStringLiteral("发射频率"), QStringLiteral("亚音频"),   QStringLiteral("功率"),
        QStringLiteral("禁发"),     QStringLiteral("宽\\窄带"), QStringLiteral("扫描添加"),
    };
    for (int column = 0; column < Columns; ++column)
        table->setItem(0, column, new QTableWidgetItem(headings.at(column)));
    for (int row = 1; row < Rows; ++row)
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row).rightJustified(2, u'0')));
    return table;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    addMenu(window.menuBar(), QStringLiteral("文件(&F)"),
            {QStringLiteral("新建(&N)"), QStringLiteral("打开(&O)"), QStringLiteral("保存(&S)"),
             QStringLiteral("退出(&Q)")});
    addMenu(window.menuBar(), QStringLiteral("编程(&P)"),
            {QStringLiteral("读取(&R)"), QStringLiteral("写入(&W)")});
    addMenu(window.menuBar(), QStringLiteral("帮助(&H)"), {QStringLiteral("关于(&A)")});
    window.setCentralWidget(makeTable(&window));
    window.resize(816, 460);

    FirstPaintProbe::watchIfRequested(&window);
    window.show();
    return app.exec();
}
