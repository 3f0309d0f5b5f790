// What a user other than Admin sees in the management views: for a user with one top store and
// one administrator, and for one with an administrator and no store, every view's rows and totals
// are those of his administrators at his stores, computed from the views themselves.
#include "VisoesNoBanco.h"
#include "management/frmVisaoControleFluxo.h"
#include "management/frmVisaoControleFluxoParcelas.h"

#include <functional>

namespace {

using namespace management;

class VisibilidadeDasVisoes : public VisoesNoBanco {
protected:
    void SetUp() override {
        VisoesNoBanco::SetUp();
        // A login linked to the flow's administrator 03 and to no store.
        db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Perf_Codigo_Interno_Perfil) "
                 "SELECT 'SEMLOJA', Usu_Senha, 'S', Perf_Codigo_Interno_Perfil FROM cnc_usuario WHERE Usu_Nome_Usuario = 'CONSULTA';"
                 "INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('SEMLOJA', '03');"
                 // One top store and the flow's administrator 03.
                 "INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Perf_Codigo_Interno_Perfil) "
                 "SELECT 'RESTRITO', Usu_Senha, 'S', Perf_Codigo_Interno_Perfil FROM cnc_usuario WHERE Usu_Nome_Usuario = 'CONSULTA';"
                 "INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('RESTRITO', '03');"
                 "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 100);");
    }
    // The condition of what 'usuario' sees, written apart from the program: his administrators
    // and the stores under his top stores.
    static QString doUsuario(const QString& usuario, const QString& admin, const QString& loja) {
        return QString("%2 IN (SELECT Adm_Codigo_Admin FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = '%1') AND %3 IN "
                       "(SELECT l.Loj_Numero_Loja FROM cnc_loja l JOIN cnc_usuario_loja u ON u.Loj_Numero_Loja IN "
                       "(l.Loj_Numero_Loja, l.Loj_Numero_Loja_Sup) WHERE u.Usu_Nome_Usuario = '%1')")
            .arg(usuario, admin, loja);
    }
    template <class W>
    std::unique_ptr<W> buscar(const QDate& de, const QDate& ate) {
        auto w = abrir<W>();
        control<QDateEdit>(*w, "dtpDataInicial")->setDate(de);
        control<QDateEdit>(*w, "dtpDataFinal")->setDate(ate);
        click(*w, "cmdLocalizar");
        return w;
    }
    // The sum of a grid column and its rows.
    static std::pair<QString, int> total(const odbc::Recordset& rs, int coluna) {
        Amount soma;
        for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i)
            soma += Amount::fromVariant(rs.valueAt(i, coluna)).value_or(Amount());
        return {soma.toDecimalText(), rs.isOpen() ? rs.recordCount() : 0};
    }
};

}  // namespace

// Each view as Admin, as CONSULTA (administrator 03, top store 200), RESTRITO (03, top store 100)
// and SEMLOJA (03, no store):
// the total and the number of rows equal those of the view under the user's condition.
TEST_F(VisibilidadeDasVisoes, SoOQueOUsuarioVe) {
    const QDate de(2023, 1, 1), ate(2025, 12, 31);
    struct Caso {
        const char* nome;
        std::function<std::pair<QString, int>()> janela;
        QString soma, linhas;   // statements of the view; %1 the condition
        QString admin, loja;    // the view's columns
    };
    const Caso casos[] = {
        {"Visão do Controle de Fluxo",
         [&] { return total(buscar<frmVisaoControleFluxo>(de, ate)->resultado(), 2); },
         "SELECT coalesce(sum(valor_oferecido), 0) FROM VW_ANT_CONTROLE_FLUXO WHERE arqs_nome_exportacao = 'ANTECIPACAO' "
         "AND data_exportacao BETWEEN '2023-01-01' AND '2025-12-31' AND %1",
         "SELECT count(DISTINCT (data_exportacao, aexp_sequencial, adm_codigo_admin)) FROM VW_ANT_CONTROLE_FLUXO WHERE "
         "arqs_nome_exportacao = 'ANTECIPACAO' AND data_exportacao BETWEEN '2023-01-01' AND '2025-12-31' AND %1",
         "adm_codigo_admin", "loj_numero_loja"},
        {"Controle de Fluxo das Parcelas",
         [&] { return total(buscar<frmVisaoControleFluxoParcelas>(de, ate)->resultado(), 2); },
         "SELECT coalesce(sum(valor_ofertado), 0) FROM VW_ANT_CONT_FLUXO_PARCELAS WHERE data_pagamento BETWEEN '2023-01-01' AND '2025-12-31' AND %1",
         "SELECT count(DISTINCT data_pagamento) FROM VW_ANT_CONT_FLUXO_PARCELAS WHERE data_pagamento BETWEEN '2023-01-01' AND '2025-12-31' AND %1", "adm_codigo_admin",
         "Loj_Numero_Loja"},
    };
    for (const QString usuario : {"Admin", "CONSULTA", "RESTRITO", "SEMLOJA"}) {
        globals::gsUsuario = usuario;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " / " + usuario.toStdString());
            const QString condicao = usuario == "Admin" ? QString("1 = 1") : doUsuario(usuario, c.admin, c.loja);
            const auto [soma, linhas] = c.janela();
            EXPECT_EQ(soma, Amount::fromDecimalText(valor(c.soma.arg(condicao))).toDecimalText());
            EXPECT_EQ(linhas, valor(c.linhas.arg(condicao)).toInt());
            if (usuario == "Admin") { EXPECT_GT(linhas, 0); }
        }
    }
}

// The print of the cash-flow control: its total is the restricted user's, not his administrator's.
TEST_F(VisibilidadeDasVisoes, ImpressaoDoControleDeFluxo) {
    globals::gsUsuario = "RESTRITO";
    auto w = buscar<frmVisaoControleFluxo>(QDate(2023, 1, 1), QDate(2025, 12, 31));
    ASSERT_GT(w->resultado().recordCount(), 0);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    const QString soma = valor("SELECT coalesce(sum(valor_oferecido), 0) FROM VW_ANT_CONTROLE_FLUXO WHERE "
                               "arqs_nome_exportacao = 'ANTECIPACAO' AND " +
                               doUsuario("RESTRITO", "adm_codigo_admin", "loj_numero_loja"));
    const QString doAdministrador = valor("SELECT coalesce(sum(valor_oferecido), 0) FROM VW_ANT_CONTROLE_FLUXO WHERE "
                                          "arqs_nome_exportacao = 'ANTECIPACAO' AND adm_codigo_admin = '03'");
    ASSERT_NE(soma.toDouble(), doAdministrador.toDouble());
    EXPECT_FALSE(texto().contains("Total geral\t" + fmt::money(doAdministrador.toDouble()))) << texto().toStdString();
    EXPECT_TRUE(texto().contains("Total geral\t" + fmt::money(soma.toDouble()))) << texto().toStdString();
}
