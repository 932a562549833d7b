/*
 * Joins a code edit, a search button and a description label into one control over two columns of
 * a record set. Signals from the record set lead to showFromRecord, which refreshes the edit and
 * the label; typing goes the other way, through writeCode into the code column. Leaving the edit
 * runs exitCheck, which by the configured mode looks up the description and may refuse the code.
 * Unless a custom search takes over, searchClick stores the picked code and ends in that same
 * check. writeCode relies on the column index that showFromRecord last found.
 */
#include "framework/CodeLookupField.h"

#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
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

// A column that was not found has index -1 and counts as not numeric, so callers need no check of
// their own.
bool isNumeric(const db::RecordSet& rs, int field) {
    return field >= 0 && db::isNumericType(rs.field(field).type());
}
} // namespace

CodeLookupField::CodeLookupField(db::RecordSet& table, CodeLookupSettings settings, QWidget* parent)
    : QWidget(parent), m_table(&table), m_settings(std::move(settings)) {
    setObjectName(m_settings.name + QStringLiteral("_Campo"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(m_settings.name);
    m_edit->setProperty("dataField", m_settings.codeColumn);
    m_edit->setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(this));
    m_edit->setFixedWidth(70);
    m_edit->installEventFilter(this);
    // Leaving the edit (and saving or closing with the focus in it) runs the field's check.
    setExitCheck(m_edit, [this] { exitCheck(); });

    m_button = new QToolButton(this);
    m_button->setObjectName(m_settings.buttonName.isEmpty() ? m_settings.name + QStringLiteral("_Pesquisa")
                                                            : m_settings.buttonName);
    m_button->setText(QStringLiteral("..."));
    m_button->setAutoRaise(true);
    // Without focus on click, the button leaves the focus in the edit, so pressing it does not set
    // off the exit check on a half-typed code before the search opens.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(this));

    m_description = new QLabel(this);
    m_description->setObjectName(m_settings.name + QStringLiteral("_Descricao"));
    m_description->setProperty("dataField", m_settings.descriptionColumn);
    m_description->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));

    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    layout->addWidget(m_description, 1);

    connect(m_button, &QToolButton::clicked, this, [this] { guarded(this, [this] { searchClick(); }); });
    // textEdited fires for the user's typing but not for setText, so showFromRecord can fill the
    // edit without writing back to the record.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded(this, [this, text] { writeCode(text); }); });
    connect(m_table, &db::RecordSet::currentChanged, this, &CodeLookupField::showFromRecord);
    connect(m_table, &db::RecordSet::layoutReset, this, &CodeLookupField::showFromRecord);
    connect(m_table, &db::RecordSet::stateChanged, this, &CodeLookupField::showFromRecord);
    connect(m_table, &db::RecordSet::fieldChanged, this, [this](int field) {
        if (field == m_codeField || field == m_descriptionField)
            showFromRecord();
    });
    // The code and its search change the row: read-only mode locks both.
    markWrites(m_edit);
    markWrites(m_button);
    // The record set may already be open, in which case no signal would come to fill the controls
    // for the first time.
    showFromRecord();
}

CodeLookupField::~CodeLookupField() {
    // The edit loses the focus while the window is destroyed: no check may run on this half-gone field.
    setExitCheck(m_edit, {});
}

void CodeLookupField::showFromRecord() {
    if (!m_table || m_showing)
        return;
    // Signals raised while this runs find the flag set and return at once.
    m_showing = true;
    if (!m_table->isOpen()) {
        // With the index at -1, writeCode ignores typing until the table is open and the column is
        // found again.
        m_codeField = m_descriptionField = -1;
        m_edit->clear();
        m_description->clear();
    } else {
        m_codeField = m_table->fieldIndex(m_settings.codeColumn);
        m_descriptionField = m_table->fieldIndex(m_settings.descriptionColumn);
        if (isNumeric(*m_table, m_codeField) && !m_edit->validator())
            m_edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_edit));
        // Digits only: a numeric code has no room for a sign.
        const int limit = inputLimit(*m_table, m_codeField) - (isNumeric(*m_table, m_codeField) ? 1 : 0);
        // Zero from inputLimit means no limit: a numeric column then gives 0 - 1 = -1, a text
        // column 0, and both fall back to 32767, the default of QLineEdit. A numeric limit of 7
        // leaves room for 6 characters.
        m_edit->setMaxLength(limit > 0 ? limit : 32767);
        const bool rowShown = !m_table->isEmpty();
        const QString code = rowShown && m_codeField >= 0 ? m_table->displayText(m_codeField) : QString();
        // Setting the same text again would still move the cursor to the end and drop the undo
        // history.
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
    // Blank text leaves v null, so emptying the edit stores null rather than 0 or an empty string;
    // "12" goes into a numeric column as 12.0.
    if (!t.isEmpty())
        v = isNumeric(*m_table, m_codeField) ? QVariant(t.toDouble()) : QVariant(t);
    // The flag makes showFromRecord skip the change signalled by this write, which could otherwise
    // replace the text and move the cursor under the user's hands.
    m_showing = true; // the edit already shows what was typed
    m_table->setValue(m_codeField, v);
    m_showing = false;
}

void CodeLookupField::setLocked(bool locked) {
    m_locked = locked;
    m_button->setEnabled(!locked);
    QPalette p = m_edit->palette();
    // Unlocking takes the colour from the application palette, because the edit's own palette
    // still holds the locked one.
    p.setColor(QPalette::Base,
               locked ? p.color(QPalette::Button) : QApplication::palette(m_edit).color(QPalette::Base));
    m_edit->setPalette(p);
    // Recomputes read-only from both the lock and the editing state, so unlocking does not open a
    // record that is not being edited.
    showFromRecord();
}

QVariant CodeLookupField::lookupDescription() const {
    const QVariant value = m_table->value(m_settings.codeColumn);
    QVariant key;
    switch (m_settings.key) {
    case CodeLookupSettings::Key::Number:
        // A null code becomes 0 here, so an empty edit is looked up as code 0; the Text key keeps
        // null as null.
        key = value.toDouble();
        break;
    case CodeLookupSettings::Key::Text:
        key = value.isNull() ? QVariant() : QVariant(value.toString());
        break;
    case CodeLookupSettings::Key::AsTyped:
        key = value;
        break;
    }
    return host::RetornaDescricao(m_table->connection(), m_settings.table, m_settings.column,
                                  m_settings.keyColumn, m_settings.condition, key);
}

// Writes the column, not the label; the label follows through showFromRecord when the record set
// signals the change.
void CodeLookupField::setDescriptionValue(const QVariant& v) {
    m_table->setValue(m_settings.descriptionColumn, v);
}

void CodeLookupField::refuse(bool clearCode) {
    host::showMessage(m_settings.messageKind, QString(), m_settings.message);
    // The code has to be cleared before Abort, which ends the check.
    if (clearCode)
        m_table->clearValue(m_settings.codeColumn);
    Abort();
}

void CodeLookupField::exitCheck() {
    if (!m_table || !m_table->isEditing())
        return;
    switch (m_settings.exit) {
    case LookupExit::A0:
        // A0 differs from A only for a null code: A0 leaves the stored description alone, while A
        // still looks it up and overwrites it.
        if (m_table->isNull(m_settings.codeColumn))
            return;
        [[fallthrough]];
    case LookupExit::A:
        setDescriptionValue(lookupDescription());
        return;
    case LookupExit::B: {
        if (m_edit->text().isEmpty()) {
            m_table->clearValue(m_settings.descriptionColumn);
            return;
        }
        const QVariant d = lookupDescription();
        // An unknown code loses its old description in either case; clearDescriptionOnly decides
        // whether the typed code stays for correction or is cleared too.
        if (d.isNull()) {
            m_table->clearValue(m_settings.descriptionColumn);
            refuse(!m_settings.clearDescriptionOnly);
        }
        setDescriptionValue(d);
        return;
    }
    case LookupExit::C: {
        setDescriptionValue(lookupDescription());
        // No description means there is no entity to test, so the code passes without a message.
        if (m_table->asString(m_settings.descriptionColumn).isEmpty())
            return;
        const QVariant key = m_table->value(m_settings.codeColumn).toDouble();
        const QVariant entity =
            host::RetornaDescricao(m_table->connection(), m_settings.table, QStringLiteral("id_entidade"),
                                   m_settings.keyColumn, QString(), key);
        // A result of 0 refuses the code, but both the code and the description just written stay
        // in the record. An id that is not a number is tested as 0.
        if (host::EntidadeAtiva(m_table->connection(), host::TextoParaNumero(entity.toString(), 0)) == 0)
            refuse(false);
        return;
    }
    case LookupExit::D:
        if (m_settings.customExit)
            m_settings.customExit(*this);
        return;
    }
}

QString CodeLookupField::searchStatement() const {
    // A builder takes precedence over the fixed text and runs at each search, so its statement can
    // depend on the current record.
    return m_settings.buildSearchSql ? m_settings.buildSearchSql(*m_table) : m_settings.searchSql;
}

void CodeLookupField::searchClick() {
    // F3 reaches this method without the button, so a disabled button blocks the key only when
    // this setting asks for it.
    if (m_settings.searchNeedsButton && !m_button->isEnabled())
        return;
    if (m_settings.customSearch) {
        m_settings.customSearch(*this);
        return;
    }
    // A field being left that refuses its code keeps the focus, and the search does not open.
    if (m_edit->isEnabled() && m_edit->isVisible() && !enterControl(m_edit))
        Abort();
    if (!F_PesquisaGlobalXE)
        createSearchDialogs();
    const QVariant picked =
        F_PesquisaGlobalXE->Open(searchStatement(), m_settings.resultField, m_settings.defaultField,
                                 m_settings.defaultOperator, pgWordSearch);
    // Editing may have ended while the dialog was open, so the state is tested again before the
    // write.
    if (picked.isNull() || !m_table || !m_table->isEditing())
        return;
    m_table->setValue(m_settings.codeColumn, picked);
    exitCheck();
}

CodeLookupField* CodeLookupField::owning(QWidget* w) {
    if (!w)
        return nullptr;
    // Yields null for a widget without the property, since the cast of a null object is null.
    return qobject_cast<CodeLookupField*>(w->property(kOwnerProperty).value<QObject*>());
}

void CodeLookupField::runExitCheckOf(QWidget* focused) {
    CodeLookupField* f = owning(focused);
    // The button carries the owner property too, but only the edit has an exit check to run.
    if (f && focused == f->m_edit)
        runExitStep(focused);
}

bool CodeLookupField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // F3 opens the search whatever shift keys are held.
        if (m_settings.f3 && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            guarded(this, [this] { searchClick(); });
            // The key stops here, so the edit does not handle F3 as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace framework
