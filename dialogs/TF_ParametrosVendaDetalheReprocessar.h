#pragma once

#include "framework/SingleForm.h"

#include <QDate>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace db {
class Connection;
class Query;
} // namespace db

// What the two reprocessing dialogs share: the customer field (0 = all customers) with its search
// button and trade-name label, "&Reprocessar" and the progress panel, and the run itself: the date
// checks of the derived dialog, the host procedure's block with the customer and the dates bound,
// the success message, or the error once the panel is hidden.
class TF_ParametrosVendaDetalheReprocessar : public TCF_Single_FormXE {
    Q_OBJECT
public:
    TF_ParametrosVendaDetalheReprocessar(db::Connection& connection, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalheReprocessar() override;

    // The workstation's date (the date checks compare with it; tests set the clock).
    static QDate hoje();

    // Read-only: "&Reprocessar" is locked (and refuses if reached some other way).
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }
    bool reprocessando() const { return m_reprocessando; }

    // The customer search statement.
    static QString searchStatement();
    // The customer field's code (an empty field counts as 0, all customers).
    double cliente() const;

    void B_OKClick();
    void btn_ClienteMacClick();
    void edtClienteMacExit();

    QToolButton* B_OK = nullptr;
    QLineEdit* edtClienteMac = nullptr;
    QToolButton* btn_ClienteMac = nullptr;
    QLabel* lblClienteMac = nullptr;
    QLabel* pnlReprocesso = nullptr;

protected:
    db::Connection& connection() const { return m_connection; }
    // The derived dialog's date fields: one row above the customer, its caption aligned with "Cliente".
    void addDateRow(const QString& caption, const QList<QWidget*>& widgets);
    // A masked date editor "dd/mm/yyyy".
    QLineEdit* dateEdit(const QString& name);
    // The date typed in a date editor; an unreadable one is refused with a message (focus on it).
    QDate dateOf(QLineEdit* edit, const QString& caption) const;
    static QString dateText(const QDate& date);

    // The show step (dates proposed from the server's date).
    virtual void FormShow() = 0;
    // The date checks: false when refused (message shown). When they pass, the block's lines and its
    // date parameters are added to `block` (the customer is bound by the base).
    virtual bool preparaBloco(db::Query& block) = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    db::Connection& m_connection;
    QGridLayout* m_fields = nullptr;
    bool m_somenteLeitura = false;
    bool m_reprocessando = false;
    bool m_shown = false;
};
