#pragma once

#include <QObject>
#include <QString>

struct ProgramState;

/// What the two text boxes of the embedded information window `Form7` hold, copied from
/// `EmbeddedInfo` when the window is created or an image is decoded, and back on OK.
class EmbeddedInfoModel : public QObject
{
    Q_OBJECT
public:
    explicit EmbeddedInfoModel(ProgramState &state, QObject *parent = nullptr);

    QString line1() const { return m_line1; }
    QString line2() const { return m_line2; }
    void setLine1(const QString &text);
    void setLine2(const QString &text);

    /// Both lines from the store: the window's creation, and after a decode.
    void load();
    /// OK: both lines into the store.
    void ok();

signals:
    void changed();

private:
    ProgramState &m_state;
    QString m_line1;
    QString m_line2;
};
