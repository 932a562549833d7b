#include "framework/CodeLookupField.h"

#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace framework {

namespace {
const char* const kOwnerProperty = "codeLookupField";

bool isNumeric(const db::RecordSet& rs, int field) {
    return field >= 0 && db::isNumericType(rs.field(field).type());
}
} // namespace

CodeLookupField::CodeLookupField(db::RecordSet& table, CodeLookupSpec settings, QWidget* parent)
    : QWidget(parent), m_table(&table), m_spec(std::move(settings)) {
    setObjectName(m_spec.name + QStringLiteral("_Campo"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(m_spec.name);
    m_edit->setProperty("dataField", m_spec.codeColumn);
    m_edit->setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(this));
    m_edit->setFixedWidth(70);
    m_edit->installEventFilter(this);
    // Leaving the edit (and saving or closing with the focus in it) runs the field's check.
    setExitCheck(m_edit, [this] { exitCheck(); });

    m_button = new QToolButton(this);
    m_button->setObjectName(m_spec.buttonName.isEmpty() ? m_spec.name + QStringLiteral("_Pesquisa")
                                                        : m_spec.buttonName);
    m_button->setText(QStringLiteral("..."));
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(this));

    m_description = new QLabel(this);
    m_description->setObjectName(m_spec.name + QStringLiteral("_Descricao"));
    m_description->setProperty("dataField", m_spec.descriptionColumn);
    m_description->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));

    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    layout->addWidget(m_description, 1);

    connect(m_button, &QToolButton::clicked, this, [this] { guarded(this, [this] { searchClick(); }); });
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded(this, [this, text] { writeCode(text); }); });
    connect(m_table, &db::RecordSet::currentChanged, this, &CodeLookupField::showFromRecord);
    connect(m_table, &db::RecordSet::layoutReset, this, &CodeLookupField::showFromRecord);
    connect(m_table, &db::RecordSet::stateChanged, this, &CodeLookupField::showFromRecord);
    connect(m_table, &db::RecordSet::fieldChanged, this, [this](int field) {
        if (field == m_codeField || field == m_descriptionField)
            showFromRecord();
    });
    showFromRecord();
}

CodeLookupField::~CodeLookupField() {
    // The edit loses the focus while the window is destroyed: no check may run on this half-gone field.
    setExitCheck(m_edit, {});
}

void CodeLookupField::showFromRecord() {
    if (!m_table || m_showing)
        return;
    m_showing = true;
    if (!m_table->isOpen()) {
        m_codeField = m_descriptionField = -1;
        m_edit->clear();
        m_description->clear();
    } else {
        m_codeField = m_table->fieldIndex(m_spec.codeColumn);
        m_descriptionField = m_table->fieldIndex(m_spec.descriptionColumn);
        if (isNumeric(*m_table, m_codeField) && !m_edit->validator())
            m_edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_edit));
        // Digits only: a numeric code has no room for a sign.
        const int limit = inputLimit(*m_table, m_codeField) - (isNumeric(*m_table, m_codeField) ? 1 : 0);
        m_edit->setMaxLength(limit > 0 ? limit : 32767);
        const bool rowShown = !m_table->isEmpty();
        const QString code = rowShown && m_codeField >= 0 ? m_table->displayText(m_codeField) : QString();
        if (m_edit->text() != code)
            m_edit->setText(code);
        m_description->setText(rowShown && m_descriptionField >= 0 ? m_table->displayText(m_descriptionField)
                                                                   : QString());
        m_edit->setReadOnly(!m_table->isEditing() || m_locked);
    }
    m_showing = false;
}

void CodeLookupField::writeCode(const QString& text) {
    if (!m_table || !m_table->isEditing() || m_codeField < 0)
        return;
    QVariant v;
    const QString t = text.trimmed();
    if (!t.isEmpty())
        v = isNumeric(*m_table, m_codeField) ? QVariant(t.toDouble()) : QVariant(t);
    m_showing = true; // the edit already shows what was typed
    m_table->setValue(m_codeField, v);
    m_showing = false;
}

void CodeLookupField::setLocked(bool locked) {
    m_locked = locked;
    m_button->setEnabled(!locked);
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base,
               locked ? p.color(QPalette::Button) : QApplication::palette(m_edit).color(QPalette::Base));
    m_edit->setPalette(p);
    showFromRecord();
}

QVariant CodeLookupField::lookupDescription() const {
    const QVariant value = m_table->value(m_spec.codeColumn);
    QVariant key;
    switch (m_spec.key) {
    case CodeLookupSpec::Key::Number:
        key = value.toDouble();
        break;
    case CodeLookupSpec::Key::Text:
        key = value.isNull() ? QVariant() : QVariant(value.toString());
        break;
    case CodeLookupSpec::Key::AsTyped:
        key = value;
        break;
    }
    return host::RetornaDescricao(m_table->connection(), m_spec.table, m_spec.column, m_spec.keyColumn,
                                  m_spec.condition, key);
}

void CodeLookupField::setDescriptionValue(const QVariant& v) {
    m_table->setValue(m_spec.descriptionColumn, v);
}

void CodeLookupField::refuse(bool clearCode) {
    host::showMessage(m_spec.messageKind, QString(), m_spec.message);
    if (clearCode)
        m_table->clearValue(m_spec.codeColumn);
    Abort();
}

void CodeLookupField::exitCheck() {
    if (!m_table || !m_table->isEditing())
        return;
    switch (m_spec.exit) {
    case LookupExit::A0:
        if (m_table->isNull(m_spec.codeColumn))
            return;
        [[fallthrough]];
    case LookupExit::A:
        setDescriptionValue(lookupDescription());
        return;
    case LookupExit::B: {
        if (m_edit->text().isEmpty()) {
            m_table->clearValue(m_spec.descriptionColumn);
            return;
        }
        const QVariant d = lookupDescription();
        if (d.isNull()) {
            m_table->clearValue(m_spec.descriptionColumn);
            refuse(!m_spec.clearDescriptionOnly);
        }
        setDescriptionValue(d);
        return;
    }
    case LookupExit::C: {
        setDescriptionValue(lookupDescription());
        if (m_table->asString(m_spec.descriptionColumn).isEmpty())
            return;
        const QVariant key = m_table->value(m_spec.codeColumn).toDouble();
        const QVariant entity =
            host::RetornaDescricao(m_table->connection(), m_spec.table, QStringLiteral("id_entidade"),
                                   m_spec.keyColumn, QString(), key);
        if (host::EntidadeAtiva(m_table->connection(), host::TextoParaNumero(entity.toString(), 0)) == 0)
            refuse(false);
        return;
    }
    case LookupExit::D:
        if (m_spec.customExit)
            m_spec.customExit(*this);
        return;
    }
}

QString CodeLookupField::searchStatement() const {
    return m_spec.buildSearchSql ? m_spec.buildSearchSql(*m_table) : m_spec.searchSql;
}

void CodeLookupField::searchClick() {
    if (m_spec.searchNeedsButton && !m_button->isEnabled())
        return;
    // A field being left that refuses its code keeps the focus, and the search does not open.
    if (m_edit->isEnabled() && m_edit->isVisible() && !enterControl(m_edit))
        Abort();
    if (!F_PesquisaGlobalXE)
        createSearchDialogs();
    const QVariant picked = F_PesquisaGlobalXE->Open(
        searchStatement(), m_spec.resultField, m_spec.defaultField, m_spec.defaultOperator, pgWordSearch);
    if (picked.isNull() || !m_table || !m_table->isEditing())
        return;
    m_table->setValue(m_spec.codeColumn, picked);
    exitCheck();
}

CodeLookupField* CodeLookupField::owning(QWidget* w) {
    if (!w)
        return nullptr;
    return qobject_cast<CodeLookupField*>(w->property(kOwnerProperty).value<QObject*>());
}

void CodeLookupField::runExitCheckOf(QWidget* focused) {
    CodeLookupField* f = owning(focused);
    if (f && focused == f->m_edit)
        runExitStep(focused);
}

bool CodeLookupField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // F3 opens the search whatever shift keys are held.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            guarded(this, [this] { searchClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace framework
