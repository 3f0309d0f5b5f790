#pragma once
// The management views as SQL Server and Oracle receive them, through the recording driver:
// a window made (not loaded) with one administrator and one store in its lists, its search
// or print clicked, and the statements or report operations it sent.
#include "data_access/modDralo.h"
#include "platform/report/Engine.h"
#include "session/globals.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace textos_gerenciais {

inline const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
inline const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

// The WHERE of a view's statement: the rule's restriction first, the view's own conditions after
// it in parentheses.
inline QString onde(const QString& restricao, const QString& proprias) {
    if (restricao.isEmpty()) return proprias.isEmpty() ? QString() : " WHERE " + proprias;
    return " WHERE " + restricao + (proprias.isEmpty() ? QString() : " AND (" + proprias + ")");
}

// How a case sets the filters.
struct Escolha {
    bool admin = false;   // "01" chosen
    bool loja = false;    // store 10 chosen
    bool ajustes = true;
    QString usuario = "Admin";
};

class Textos : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;
    UiScript ui;   // the messages, answered and kept
    std::shared_ptr<QList<report::Operation>> ops = std::make_shared<QList<report::Operation>>();

    void SetUp() override {
        SessaoDeTeste::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                const int n = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1).toInt();
                r.recordset = makeRecordset({"HIERARQUIA"}, {{QString("%1,%2").arg(n).arg(n + 1)}});
            } else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) {
                r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{10}, {20}});
            } else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) {
                r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora"},
                                            QList<QVariantList>{{"01", "ALFA"}, {"03", "GAMA"}});
            }
            return r;
        };
        report::setEngineFactory([this] { return std::make_unique<report::RecordingEngine>(ops); });
    }
    void TearDown() override {
        report::setEngineFactory(nullptr);
        SessaoDeTeste::TearDown();
    }
    void base(const QString& conn) {
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = "Zel#" + conn + "#";
    }
    // The window's lists with one item each, chosen or not, the adjustments box, the user.
    void preparar(QWidget& w, const Escolha& e) {
        globals::gsUsuario = e.usuario;
        auto* admin = w.findChild<QComboBox*>("dcAdmin");
        admin->addItem("ALFA CARD", "01");
        admin->setCurrentIndex(e.admin ? 0 : -1);
        if (auto* loja = w.findChild<QComboBox*>("dcLoja")) {
            loja->addItem("LOJA DEZ", "10");
            loja->setCurrentIndex(e.loja ? 0 : -1);
        }
        if (auto* c = w.findChild<QCheckBox*>("chkAjustes")) c->setChecked(e.ajustes);
    }
    // The statements a click sent, without the calls of the filter helpers.
    QStringList consultas(QWidget& w, const QString& botao) {
        rec->clear();
        click(w, botao);
        QStringList r;
        for (const QString& t : rec->executed())
            if (t.trimmed().startsWith("SELECT") && !t.contains("CRM_TEMPLATES")) r << t;
        return r;
    }
    // The report's parameter texts by position, and its template's name.
    QMap<int, QString> parametros() const {
        QMap<int, QString> r;
        for (const auto& o : *ops)
            if (o.name == "parameter") r[o.position] = o.text;
        return r;
    }
    // The formula texts by position.
    QMap<int, QString> formulas() const {
        QMap<int, QString> r;
        for (const auto& o : *ops)
            if (o.name == "formula") r[o.position] = o.text;
        return r;
    }
    QString operacao(const QString& nome) const {
        for (const auto& o : *ops)
            if (o.name == nome) return o.text;
        return "<nenhuma>";
    }
};

}  // namespace textos_gerenciais
