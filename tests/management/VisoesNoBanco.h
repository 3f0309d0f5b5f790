#pragma once
// The management views on the stand-in: a view opened as the menu opens it, its filters set
// through its named controls, and references computed from the summary table itself.
#include "support/RelatorioNoBanco.h"
#include "forms/ResultGrid.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>

class VisoesNoBanco : public RelatorioNoBanco {
protected:
    template <class W>
    std::unique_ptr<W> abrir() {
        auto w = std::make_unique<W>();
        w->show();
        return w;
    }
    static void escolher(QWidget& w, const char* combo, const QVariant& codigo) {
        auto* c = control<QComboBox>(w, combo);
        c->setCurrentIndex(codigo.isValid() ? c->findData(codigo.toString()) : -1);
        if (codigo.isValid()) { ASSERT_GE(c->currentIndex(), 0) << combo << " " << codigo.toString().toStdString(); }
    }
    static QString painel(QWidget& w) {
        return control<QStatusBar>(w, "stBar")->findChild<QLabel*>("panel1")->text();
    }
    // A row of the result as texts: amounts in their exact decimal form.
    static QStringList linha(const odbc::Recordset& rs, int r) {
        QStringList t;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.valueAt(r, c);
            if (v.typeId() == qMetaTypeId<Amount>())
                t << v.value<Amount>().toDecimalText();
            else if (v.typeId() == QMetaType::QDateTime)
                t << v.toDateTime().toString("dd/MM/yyyy");
            else if (v.typeId() == QMetaType::QDate)
                t << v.toDate().toString("dd/MM/yyyy");
            else
                t << v.toString();
        }
        return t;
    }
    // Exports to 'arquivo' through the export dialog; the file's bytes ("<nenhum>" when none).
    QByteArray exportar(QWidget& w, const QString& arquivo) {
        s->onModal([arquivo](QWidget& dlg) {
            type(dlg, "txtPathSaida", arquivo);
            click(dlg, "cmdExecutar");
        });
        click(w, "cmdExportar");
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
    }
    static QList<QStringList> linhas(const odbc::Recordset& rs) {
        QList<QStringList> r;
        for (int i = 0; i < rs.recordCount(); ++i) r << linha(rs, i);
        return r;
    }
    // The rows of a reference statement as texts (numbers trimmed of trailing zeros, as
    // Amount::toDecimalText writes them).
    QList<QStringList> referencia(const QString& sql) {
        odbc::Recordset rs = consulta(sql);
        QList<QStringList> r;
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList t;
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.valueAt(i, c);
                if (v.typeId() == qMetaTypeId<Amount>()) t << v.value<Amount>().toDecimalText();
                else t << v.toString();
            }
            r << t;
        }
        return r;
    }
};
