#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace pvtest {

// Answers real modal message boxes as a person (or an outside harness) would: it looks for the active
// modal QMessageBox, records its text and button captions, and clicks the button given.
class ModalBoxAnswerer {
public:
    explicit ModalBoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

    QStringList texts;                 // every box answered, in order
    QList<QStringList> buttonCaptions; // their buttons' captions without accelerator marks

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        QStringList captions;
        for (QAbstractButton* b : box->buttons())
            captions << b->text().remove(u'&');
        buttonCaptions << captions;
        if (QAbstractButton* b = box->button(m_answer))
            b->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

} // namespace pvtest
