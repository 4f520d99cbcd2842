#include "dialogs/embedded_info_model.h"
#include "state/program_state.h"

#include <QSignalSpy>
#include <QTest>

class TestEmbeddedInfoModel : public QObject
{
    Q_OBJECT
private slots:
    void loadEditOk()
    {
        ProgramState state;
        state.stores.embedded = {QStringLiteral("FIRST"), QStringLiteral("SECOND")};
        EmbeddedInfoModel model(state);
        QSignalSpy changed(&model, &EmbeddedInfoModel::changed);
        model.load();
        QCOMPARE(model.line1(), QStringLiteral("FIRST"));
        QCOMPARE(model.line2(), QStringLiteral("SECOND"));
        QVERIFY(changed.count() > 0);

        model.setLine2(QStringLiteral("EDITED"));
        QCOMPARE(state.stores.embedded.EmbeddedLine2, QStringLiteral("SECOND"));
        // A reload (a decode) replaces what was typed and not stored.
        model.load();
        QCOMPARE(model.line2(), QStringLiteral("SECOND"));

        model.setLine1(QStringLiteral("NEW ONE"));
        model.ok();
        QCOMPARE(state.stores.embedded.EmbeddedLine1, QStringLiteral("NEW ONE"));
        QCOMPARE(state.stores.embedded.EmbeddedLine2, QStringLiteral("SECOND"));
    }
};

QTEST_GUILESS_MAIN(TestEmbeddedInfoModel)
#include "tst_embedded_info_model.moc"
