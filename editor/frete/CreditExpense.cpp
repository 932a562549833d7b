/*
 * Checks a typed expense code against the fleet expense types and fills in what depends on it. The
 * columns come from the field's settings, apart from the stored key, which the caller names, so
 * one routine serves several fields. Description and key are set together or cleared together.
 */
#include "CreditExpense.h"

#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "host/MessageService.h"

#include <QLineEdit>

namespace editor {

void creditExpenseExit(framework::CodeLookupField& field, const QString& storedKey, const QString& notFound) {
    db::RecordSet& t = field.table();
    const QString& code = field.settings().codeColumn;
    const QString& description = field.settings().descriptionColumn;
    const auto clear = [&] {
        t.clearValue(description);
        t.clearValue(storedKey);
    };
    if (t.isNull(code)) {
        clear();
        return;
    }
    db::Query q(t.connection());
    q.sql() = QStringList{QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA,"),
                          QStringLiteral("       T.DESCRICAO,"), QStringLiteral("       T.TIPO_DESPESA"),
                          QStringLiteral("  FROM VORDA_FRO.TIPO_DESPESA T"),
                          QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA ")};
    // The code is bound as a number.
    q.setParam(QStringLiteral("CODIGO_DESPESA"), t.asFloat(code));
    q.open();
    // `Abort()` does not come back, so the checks below need no return and the lines after them
    // run only for a valid credit expense. The typed code is left in place for correction.
    const auto refuse = [&](const QString& message) {
        host::showMessage(host::MessageKind::Warning, QString(), message);
        clear();
        if (framework::canFocus(field.edit()))
            field.edit()->setFocus(Qt::OtherFocusReason);
        framework::Abort();
    };
    if (q.isEmpty())
        refuse(notFound);
    if (q.asString(QStringLiteral("TIPO_DESPESA")) != QStringLiteral("C"))
        refuse(QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."));
    t.setValue(description, q.value(QStringLiteral("DESCRICAO")));
    t.setValue(storedKey, q.value(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")));
}

} // namespace editor
