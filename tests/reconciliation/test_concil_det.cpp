// The transaction detail and the instalment detail, offscreen against the stand-in through their
// named controls: what each demo sale shows, a key that finds nothing, the reload after a
// manual reconciliation, the instalment path and its failures, the sort of the instalments.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/frmParcDet.h"
#include "forms/ResultGrid.h"
#include "shell/SessaoShell.h"
#include "support/UsuariosRestritos.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using conciliacao::ChaveTransacao;

const ChaveTransacao kParcelada{"9900001", "01", QDateTime(QDate(2024, 6, 12), QTime(14, 37, 53)), "3"};
const ChaveTransacao kSemNsu{"-9900002", "01", QDateTime(QDate(2024, 6, 12), QTime(16, 5, 11)), ""};
const ChaveTransacao kDesconhecidos{"9900003", "01", QDateTime(QDate(2024, 6, 12), QTime(17, 45, 2)), ""};
const ChaveTransacao kSemValor{"9900004", "01", QDateTime(QDate(2024, 6, 12), QTime(20, 10, 40)), ""};

class ConcilDet : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        SessaoShell::TearDown();
    }
    static QString caixa(QWidget& w, const char* nome) { return control<QLineEdit>(w, nome)->text(); }
    static bool marcado(QWidget& w, const char* nome) { return control<QCheckBox>(w, nome)->isChecked(); }
    // The result grid whose table carries the name.
    static ResultGrid* grade(QWidget& w, const char* nome) {
        for (QObject* o = control<QTableView>(w, nome); o; o = o->parent())
            if (auto* g = qobject_cast<ResultGrid*>(o)) return g;
        return nullptr;
    }
    // The shown texts of a grid's column, row by row.
    static QStringList coluna(QWidget& w, const char* nome, int c) {
        QStringList r;
        auto* m = grade(w, nome)->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->data(m->index(i, c)).toString();
        return r;
    }
    // Opens the detail of a key and runs 'acao' on it while it shows; true when the opener must reload.
    bool detalhe(const ChaveTransacao& k, std::function<void(QWidget&)> acao) {
        s->onModal(std::move(acao));
        return frmConcil_Det::mostrar(k, nullptr);
    }
    static void duploClique(QWidget& w, const char* grid, int linha) {
        QTableView* v = grade(w, grid)->grid();
        const QRect r = v->visualRect(v->model()->index(linha, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void cliqueCabecalho(QWidget& w, const char* grid, int secao) {
        QHeaderView* h = grade(w, grid)->grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(secao) + h->sectionSize(secao) / 2, h->height() / 2));
    }
};

struct Esperado {
    const char* controle;
    const char* texto;   // a check box: "1" ticked, "0" not
};

// Every box of each demo sale: card masks, TEF letters, unknown codes, TOTAL, the validity, the NSU.
TEST_F(ConcilDet, CaixasDeCadaVenda) {
    struct Caso {
        ChaveTransacao chave;
        QList<Esperado> caixas;
        QList<std::pair<const char*, QStringList>> grades;   // grid and the texts of its first column
    } casos[] = {
        {kParcelada,
         {{"txtNSUAdm", "9900001"}, {"txtChaveAlternativa", "TID0099000001"}, {"txtCodigoAut", "A77001"},
          {"txtCodOper", "000201"}, {"txtDataContabil", "13/06/2024"}, {"txtDataTrans", "12/06/2024 14:37:53"},
          {"txtInfoTrans", "411111******1111"}, {"txtNomeAdm", "ALFA CARD"}, {"txtNomeLoja", "LOJA CENTRO"},
          {"txtNumeroParc", "3"}, {"txtPDV", "PDV07"}, {"txtValorAdm", "R$ 300,00"}, {"txtValorLoja", "R$ 300,00"},
          {"txtValorTef", "R$ 300,00"}, {"txtPagoAntecipadoAdm", "R$ 10,00"}, {"txtPagoAntecipadoTef", "R$ 0,00"},
          {"txtIsentoDeTaxaAdm", "R$ 1,25"}, {"txtNSUTef", "770001"}, {"txtTipoCaptura", "TEF"},
          {"chkDVTx", "1"}, {"chkDVVa", "0"}, {"chkDVVe", "1"}, {"txtDataCalculada", "12/07/2024"},
          {"txtDataLote", "12/06/2024"}, {"txtValorAjustado", "R$ 292,50"}, {"txtValorCancelado", "R$ 0,00"},
          {"txtTipoTransacao", "PAR.LOJA"}, {"txtConcMV", "Conciliado Manual"}, {"txtConcMF", "Conciliado Manual"},
          {"txtConcMB", "Conciliado Manual"}, {"txtConcEF", "Divergente"}, {"txtConcLxT", "Conciliado Manual"},
          {"txtCodResposta", "(00) Transação aprovada"}, {"chkOrMV", "1"}, {"txtArqMV", "VEN01_20240612_9901.TXT"},
          {"chkOrMF", "1"}, {"txtArqMF", "FIN01_20240614_9901.TXT"}, {"chkOrMB", "1"}, {"txtArqMB", "BCO341_20240620_9901.RET"},
          {"chkOrEF", "1"}, {"txtArqEF", "EVT01_20240613_9902.TXT"}, {"chkOrTef", "1"}, {"txtArqTef", "TEF_L101_20240612.TXT"},
          {"chkOrLoja", "1"}, {"txtArqLoja", "PDV_L101_20240612.TXT"}, {"txtProduto", "CREDITO"},
          {"txtStatusTef", "Aprovada"}, {"txtStatusAdm", "Desfeita"}, {"txtTpTrans", "Venda balcão"},
          {"txtNumeroPedido", "55501"},
          {"txtDescMV", "Venda conferida com o comprovante"}, {"txtJustMV", "Venda digitada no PDV"}, {"txtUsuMV", "ANALISTA1"},
          {"txtDtLoteMV", "12/06/2024"}, {"txtCapturaMV", "01"}, {"txtJustMF", "Acordo com a administradora"},
          {"txtDescMB", "Depósito localizado"}, {"txtJustMB", ""}, {"txtUsuMB", "SUPERVISOR"}, {"txtUsuEF", "ANALISTA1"},
          {"txtDescLT", "Loja e TEF conferidos"},
          {"txtEstabel", "1020304050"}, {"txtIdentTerminal", "TERM0007"}, {"txtValSaque", "R$ 0,00"},
          {"txtValNominal", "R$ 300,00"}, {"txtValDescontoAdm", "R$ 7,50"}, {"txtValDescontoLoja", "R$ 0,00"},
          {"txtValDescontoTef", "R$ 0,00"}, {"txtNSUTerm", "880001"}, {"txtCodEstabel", "00123456"}, {"txtMaquineta", "MAQ-01-07"},
          {"txtDtTerminal", "12/06/2024 14:37:50"}, {"txtCodMoeda", "986"}, {"txtTaxaServ", "1,5"}, {"txtValidadeCartao", "12/27"},
          {"txtDataEstorno", "20/06/2024"}, {"txtTipoTrans", "Capturado"}, {"txtModoEnt", "Magnética"},
          {"txtCodIF", "BANCO INTERNACIONAL"}, {"txtNumeroRV", "RV990001"}, {"txtDataRV", "13/06/2024"},
          {"txtOperPDV", "OPERADOR7"}, {"txtDtElimPend", "12/06/2024 18:00:00"}, {"txtTempoResp", "3"},
          {"txtValReceberAdm", "R$ 282,50"}, {"txtValReceberTef", "R$ 0,00"}, {"txtValReceberLoja", "R$ 0,00"}},
         {{"dgSaida", {"CONTABIL", "ANTECIPACAO"}}, {"dgModalidade", {"Crédito à vista", "Voucher"}},
          {"dgParc", {"1", "2", "3"}}, {"dgProposta", {"9900001"}}}},
        {kSemNsu,
         {{"txtNSUAdm", ""}, {"txtChaveAlternativa", "TID-ABC123456"}, {"txtInfoTrans", "606282123456"},
          {"txtStatusTef", "Desfeita CTF"}, {"txtStatusAdm", "Aprovada"}, {"txtCodResposta", "(05) Não autorizada"},
          {"txtTipoTransacao", "ROTATIVO"}, {"txtProduto", "VOUCHER"}, {"txtValidadeCartao", "01/25"},
          {"txtTipoTrans", ""}, {"txtModoEnt", "040"}, {"txtConcMV", "Divergente"}, {"txtConcMB", "Não Conciliado"},
          {"txtConcEF", ""}, {"txtDataLote", "12/06/2024"},
          {"chkDVVa", "1"}, {"chkDVTx", "0"}, {"chkOrMF", "0"}, {"txtValReceberAdm", "R$ 44,80"}},
         {{"dgSaida", {}}, {"dgModalidade", {"Crédito à vista"}}, {"dgParc", {}}, {"dgProposta", {}}}},
        {kDesconhecidos,
         {{"txtInfoTrans", "601100******9424"}, {"txtStatusTef", "Indefinido"}, {"txtStatusAdm", "Indefinido"},
          {"txtCodResposta", "77"}, {"txtTipoTransacao", "09"}, {"txtProduto", ""}, {"txtConcMV", "ZZ"},
          {"txtConcMB", "Não Conciliado"}, {"txtTipoCaptura", "99"}, {"chkOrLoja", "1"}, {"txtArqLoja", "PDV_L101_20240612.TXT"},
          {"chkOrTef", "0"}, {"txtValorCancelado", "R$ 0,00"}},
         {}},
        {kSemValor,
         {{"txtNSUAdm", "9900004"}, {"txtInfoTrans", "123456**9012"}, {"txtValorCancelado", "TOTAL"}, {"txtValorAdm", ""},
          {"txtValReceberAdm", "R$ 0,00"}, {"txtStatusTef", ""}, {"txtStatusAdm", ""}, {"txtCodIF", "0AB"},
          {"txtDataLote", "12/06/2024"}, {"txtProduto", ""}},
         {{"dgModalidade", {}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave.nsu.toStdString());
        QStringList lidos, esperados;
        QList<QStringList> gradesLidas, gradesEsperadas;
        s->clear();
        EXPECT_FALSE(detalhe(c.chave, [&](QWidget& d) {
            for (const Esperado& e : c.caixas) {
                esperados << QString("%1=%2").arg(e.controle, QString::fromUtf8(e.texto));
                const bool chk = QByteArray(e.controle).startsWith("chk");
                lidos << QString("%1=%2").arg(e.controle, chk ? QString::number(marcado(d, e.controle)) : caixa(d, e.controle));
            }
            for (const auto& [g, textos] : c.grades) {
                gradesEsperadas << textos;
                gradesLidas << coluna(d, g, 0);
            }
        }));
        EXPECT_EQ(lidos.join("\n"), esperados.join("\n"));
        EXPECT_EQ(gradesLidas, gradesEsperadas);
        EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    }
}

// The grids' captions and formats: the modality values, the instalments' dates and amounts.
TEST_F(ConcilDet, GradesComFormatos) {
    QList<QStringList> lido;
    detalhe(kParcelada, [&](QWidget& d) {
        lido << coluna(d, "dgModalidade", 1) << coluna(d, "dgParc", 1) << coluna(d, "dgParc", 2) << coluna(d, "dgParc", 4)
             << coluna(d, "dgProposta", 1);
        QStringList legendas;
        auto* m = grade(d, "dgParc")->model();
        for (int c = 0; c < m->columnCount(); ++c) legendas << m->headerData(c, Qt::Horizontal).toString();
        lido << legendas;
    });
    EXPECT_EQ(lido, (QList<QStringList>{{"R$ 180,00", "R$ 120,00"},
                                        {"12/07/2024", "12/08/2024", ""},
                                        {"R$ 100,00", "R$ 100,00", "R$ 100,00"},
                                        {"00", "CM", ""},
                                        {"14/06/2024"},
                                        {"Nº da Parcela", "Data Contábil", "Valor Bruto", "Valor Líquido", "MF", "MB"}}));
}

// A key that matches no transaction: one box, the detail closes unseen and the opener gets 364.
TEST_F(ConcilDet, ChaveInexistente) {
    ChaveTransacao k = kParcelada;
    k.nsu = "12";
    int erro = 0;
    try {
        frmConcil_Det::mostrar(k, nullptr);
    } catch (const AppError& e) {
        erro = e.number;
    }
    EXPECT_EQ(erro, errnum::kObjectUnloaded);
    EXPECT_TRUE(s->modals().isEmpty());
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Ocorreu um erro na abertura do Registro!");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
}

// A transaction of a store or administrator the user does not see is, to him, a key that finds
// nothing: nothing of it shows. One of his opens.
TEST_F(ConcilDet, SoDoUsuario) {
    db->exec(usuarios_restritos::kSql);
    for (const auto& [usuario, abre] : {std::pair{"RESTRITO", false}, {"OPERADOR", true}}) {
        globals::gsUsuario = usuario;
        s->clear();
        QString nsu;
        int erro = 0;
        try {
            detalhe(kParcelada, [&](QWidget& d) { nsu = caixa(d, "txtNSUAdm"); });
        } catch (const AppError& e) {
            erro = e.number;
        }
        EXPECT_EQ(nsu, abre ? "9900001" : "") << usuario;
        EXPECT_EQ(erro, abre ? 0 : errnum::kObjectUnloaded) << usuario;
        EXPECT_EQ(s->texts(), abre ? QStringList() : QStringList{"Ocorreu um erro na abertura do Registro!"}) << usuario;
    }
}

// A confirmed reconciliation reloads the detail from the fresh row (a column now Null empties its
// box, unticks its origin and empties dgSaida) and asks the opener to reload.
TEST_F(ConcilDet, RecargaAposConciliacao) {
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget*) {
        EXPECT_FALSE(p.parcela);
        EXPECT_EQ(p.modo, "U");
        // The sale's date and capture-type code are the dialog's batch defaults; the batch key stays.
        EXPECT_EQ(p.dataLote, kParcelada.data);
        EXPECT_EQ(p.tipoCaptura, "01");
        EXPECT_EQ(globals::gsLoteData, "01/05/2024");
        EXPECT_EQ(globals::gsLoteTipoCaptura, "02");
        EXPECT_DOUBLE_EQ(p.concValorAdmin, 300.0);
        db->exec("UPDATE cnc_concil_transacao SET CSint_Tipo_Captura = NULL, CSint_AProc_Origem_Vendas = NULL, "
                 "CSint_Flag_Exportado = NULL, CSint_Conc_Admin_Mov_Financ = NULL, CDet_Estabelecimento = NULL, "
                 "Conc_NSU_Admin_Alt = NULL, CSint_Status_DV_Taxa = NULL WHERE conc_nsu_admin = 9900001;"
                 "DELETE FROM cnc_concil_manual WHERE cman_id_conciliacao = 9900001");
        return true;
    });
    globals::gsLoteData = "01/05/2024";
    globals::gsLoteTipoCaptura = "02";
    QStringList antes, depois;
    const char* const nomes[] = {"txtTipoCaptura", "txtArqMV", "txtConcMF", "txtEstabel", "txtChaveAlternativa", "txtDescMV"};
    const bool recarregar = detalhe(kParcelada, [&](QWidget& d) {
        auto* det = static_cast<frmConcil_Det*>(&d);
        for (const char* n : nomes) antes << caixa(d, n);
        antes << QString::number(marcado(d, "chkOrMV")) << QString::number(marcado(d, "chkDVTx"))
              << QString::number(grade(d, "dgSaida")->rowCount());
        click(d, "cmdConciliar");
        for (const char* n : nomes) depois << caixa(d, n);
        depois << QString::number(marcado(d, "chkOrMV")) << QString::number(marcado(d, "chkDVTx"))
               << QString::number(grade(d, "dgSaida")->rowCount());
        EXPECT_FALSE(det->bReload);
    });
    EXPECT_EQ(antes, QStringList({"TEF", "VEN01_20240612_9901.TXT", "Conciliado Manual", "1020304050", "TID0099000001",
                                  "Venda conferida com o comprovante", "1", "1", "2"}));
    EXPECT_EQ(depois, QStringList({"", "", "", "", "", "", "0", "0", "0"}));
    EXPECT_TRUE(recarregar);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// A cancelled dialog reloads nothing; a reload that no longer finds the transaction shows the
// standard box and keeps the window with what it showed, and the opener still reloads.
TEST_F(ConcilDet, CanceladaEApagada) {
    bool confirma = false;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual&, QWidget*) {
        if (confirma) db->exec("DELETE FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900001");
        return confirma;
    });
    bool aberta = false;
    QString nome;
    const bool recarregar = detalhe(kParcelada, [&](QWidget& d) {
        click(d, "cmdConciliar");
        EXPECT_TRUE(s->texts().isEmpty());
        confirma = true;
        click(d, "cmdConciliar");
        aberta = d.isVisible();
        nome = caixa(d, "txtNomeAdm");
    });
    EXPECT_TRUE(aberta);
    EXPECT_EQ(nome, "ALFA CARD");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_TRUE(recarregar);
}

// The valid value handed to the dialog: 0 (no limit) for a sale without one, never the value of
// the sale shown before.
TEST_F(ConcilDet, ValorValidoNulo) {
    QString plano;
    Amount valido;
    const auto ler = [&](QWidget& d) {
        plano = static_cast<frmConcil_Det&>(d).tipoPlano();
        valido = static_cast<frmConcil_Det&>(d).valorValido();
    };
    detalhe(kParcelada, ler);
    EXPECT_EQ(valido.format(AmountStyle::Regional), "300,00");
    EXPECT_EQ(plano, "03");
    detalhe(kSemValor, ler);
    EXPECT_TRUE(valido.isZero());
    EXPECT_EQ(plano, "");
}

// "&Manual" of a sale the administrator has not valued opens the dialog with an administrator
// value of 0, not an error.
TEST_F(ConcilDet, ManualSemValorAdministradora) {
    bool aberto = false;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget*) {
        aberto = true;
        EXPECT_FALSE(p.parcela);
        EXPECT_EQ(p.numParcela, 0);
        EXPECT_DOUBLE_EQ(p.concValorAdmin, 0.0);
        return false;
    });
    detalhe(kSemValor, [](QWidget& d) { click(d, "cmdConciliar"); });
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// A reconciliation without a justification text hides neither the complementary data nor the
// instalments.
TEST_F(ConcilDet, JustificativaNula) {
    db->exec("UPDATE cnc_concil_manual SET just_codigo = NULL, CMan_Descricao = NULL WHERE cman_id_conciliacao = 9900002");
    QStringList lido;
    detalhe(kParcelada, [&](QWidget& d) {
        lido << caixa(d, "txtJustMF") << caixa(d, "txtDescMF") << caixa(d, "txtUsuMF") << caixa(d, "txtEstabel")
             << caixa(d, "txtCodIF") << QString::number(grade(d, "dgParc")->rowCount());
    });
    EXPECT_EQ(lido, QStringList({"", "", "ANALISTA2", "1020304050", "BANCO INTERNACIONAL", "3"}));
    EXPECT_TRUE(s->texts().isEmpty());
}

// The instalment detail by double-click and by Selecionar: the row under the cursor, the header
// as the detail shows it; the detail is read again each time it closes.
TEST_F(ConcilDet, DetalheDaParcela) {
    QStringList segunda, primeira;
    QString pdvDepois;
    detalhe(kParcelada, [&](QWidget& d) {
        control<QTabWidget>(d, "Parcelas")->setCurrentIndex(5);
        s->onModal([&](QWidget& p) {
            for (const char* n : {"txtNumeroParcela", "txtValorParcela", "txtDataContabil", "txtConcMF", "txtConcMB",
                                  "txtArqMF", "txtNomeAdm", "txtConcMV", "txtArqMV", "txtDataTrans", "txtNSUAdm"})
                segunda << caixa(p, n);
            segunda << QString::number(marcado(p, "chkOrMF")) << QString::number(marcado(p, "chkExportado"))
                    << QString::number(marcado(p, "chkOrMV")) << coluna(p, "dgSaida", 5).join(",");
            db->exec("UPDATE cnc_concil_transacao SET CSint_PDV = 'PDV99' WHERE conc_nsu_admin = 9900001");
        });
        duploClique(d, "dgParc", 1);
        pdvDepois = caixa(d, "txtPDV");
        grade(d, "dgParc")->setCurrentRow(0);
        s->onModal([&](QWidget& p) {
            for (const char* n : {"txtNumeroParcela", "txtJustMF", "txtUsuMF", "txtUsuMB", "txtDescMB", "txtDataCalculada", "txtDataRV"})
                primeira << caixa(p, n);
            primeira << QString::number(marcado(p, "chkDVVe")) << coluna(p, "dgProposta", 0).join(",");
        });
        click(d, "cmdSelParcela");
    });
    EXPECT_EQ(segunda, QStringList({"2/3", "R$ 100,00", "12/08/2024", "Conciliado Manual", "ZZ", "FIN01_20240712_9902.TXT",
                                    "ALFA CARD", "Conciliado Manual", "VEN01_20240612_9901.TXT", "12/06/2024 14:37:53",
                                    "9900001", "1", "1", "1", "1,2"}));
    EXPECT_EQ(pdvDepois, "PDV99");
    EXPECT_EQ(primeira, QStringList({"1/3", "Acordo com a administradora", "ANALISTA2", "SUPERVISOR",
                                     "Primeira parcela: depósito localizado", "12/07/2024", "13/06/2024", "1", "9900001"}));
    EXPECT_EQ(s->modals(), QStringList({"frmConcil_Det", "frmParcDet", "frmParcDet"}));
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// The instalment's own reconciliation: the dialog gets the instalment, its count and its
// accounting date; the detail is reloaded and the instalment shown again; the opener reloads.
TEST_F(ConcilDet, ConciliacaoDaParcela) {
    conciliacao::PedidoManual recebido;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget*) {
        recebido = p;
        db->exec("UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Banco = 'CM' WHERE conc_nsu_admin = 9900001 "
                 "AND CParc_Numero_Parcela = 2");
        return true;
    });
    QString mb;
    bool reloadDetalhe = true;
    const bool recarregar = detalhe(kParcelada, [&](QWidget& d) {
        grade(d, "dgParc")->setCurrentRow(1);
        s->onModal([&](QWidget& p) {
            click(p, "cmdConciliar");
            mb = caixa(p, "txtConcMB");
        });
        click(d, "cmdSelParcela");
        reloadDetalhe = static_cast<frmConcil_Det&>(d).bReload;
    });
    EXPECT_TRUE(recebido.parcela);
    EXPECT_EQ(recebido.numParcela, 2);
    EXPECT_EQ(recebido.dataContabil, QDate(2024, 8, 12));
    EXPECT_EQ(recebido.chave.nsu, kParcelada.nsu);
    EXPECT_EQ(recebido.chave.data, kParcelada.data);
    EXPECT_EQ(recebido.chave.numParcelas, "3");
    EXPECT_EQ(recebido.tipoPlano, "03");
    EXPECT_EQ(mb, "Conciliado Manual");
    EXPECT_FALSE(reloadDetalhe);
    EXPECT_TRUE(recarregar);
}

// A statement that fails on the instalment path shows one box and leaves both windows open.
TEST_F(ConcilDet, FalhaNoCaminhoDaParcela) {
    db->exec("ALTER FUNCTION CNC_CONS_CMAN_PARC(bigint, text, timestamp, integer) RENAME TO cnc_cons_cman_parc_fora");
    bool ambas = false;
    QStringList durante;
    detalhe(kParcelada, [&](QWidget& d) {
        s->onModal([&](QWidget& p) {
            ambas = p.isVisible() && d.isVisible();
            durante = s->texts();
            durante << caixa(p, "txtNumeroParcela");
        });
        duploClique(d, "dgParc", 0);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(ambas);
    ASSERT_EQ(durante.size(), 2);
    EXPECT_TRUE(durante[0].startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_EQ(durante[1], "1/3");
    EXPECT_EQ(s->messages().size(), 1);
}

// A click on a header of dgParc sorts the instalments ascending by that column, each click
// replacing the last; a transaction without instalments opens no instalment detail.
TEST_F(ConcilDet, OrdemDasParcelas) {
    QList<QStringList> ordens;
    detalhe(kParcelada, [&](QWidget& d) {
        control<QTabWidget>(d, "Parcelas")->setCurrentIndex(5);
        for (int secao : {4, 4, 0}) {
            cliqueCabecalho(d, "dgParc", secao);
            ordens << coluna(d, "dgParc", 0);
        }
    });
    EXPECT_EQ(ordens, (QList<QStringList>{{"3", "1", "2"}, {"3", "1", "2"}, {"1", "2", "3"}}));
    detalhe(kSemNsu, [&](QWidget& d) { click(d, "cmdSelParcela"); });
    EXPECT_EQ(s->modals(), QStringList({"frmConcil_Det", "frmConcil_Det"}));
}

// A double-click on an exported file opens its detail with that file's key.
TEST_F(ConcilDet, ArquivoExportado) {
    QString interface;
    detalhe(kParcelada, [&](QWidget& d) {
        control<QTabWidget>(d, "Parcelas")->setCurrentIndex(2);
        s->onModal([&](QWidget& e) { interface = caixa(e, "txtInterface") + "/" + caixa(e, "txtSequencial"); });
        duploClique(d, "dgSaida", 1);
    });
    EXPECT_EQ(interface, "ANTECIPACAO/9901");
}

// Without the manual-reconciliation dialog, "&Manual" stays disabled on both details.
TEST_F(ConcilDet, ManualSemDialogo) {
    bool detalheHabilitado = true, parcelaHabilitada = true;
    detalhe(kParcelada, [&](QWidget& d) {
        detalheHabilitado = control<QPushButton>(d, "cmdConciliar")->isEnabled();
        s->onModal([&](QWidget& p) { parcelaHabilitada = control<QPushButton>(p, "cmdConciliar")->isEnabled(); });
        click(d, "cmdSelParcela");
    });
    EXPECT_FALSE(detalheHabilitado);
    EXPECT_FALSE(parcelaHabilitada);
}

}  // namespace

namespace {
// Both details open whole in a 1024x768 workspace.
TEST_F(ConcilDet, CabemNaAreaDeTrabalho) {
    QSize detalheTam, parcelaTam;
    detalhe(kParcelada, [&](QWidget& d) {
        detalheTam = d.size();
        s->onModal([&](QWidget& p) { parcelaTam = p.size(); });
        click(d, "cmdSelParcela");
    });
    EXPECT_LE(detalheTam.width(), 1024);
    EXPECT_LE(detalheTam.height(), 768);
    EXPECT_LE(parcelaTam.width(), 1024);
    EXPECT_LE(parcelaTam.height(), 768);
}
}  // namespace

namespace {
// A box of the window itself, never one of the same name in a window opened over it.
QString propria(QWidget& janela, const char* nome) {
    for (QLineEdit* c : janela.findChildren<QLineEdit*>(QString::fromLatin1(nome)))
        if (c->window() == &janela) return c->text();
    ADD_FAILURE() << "no box " << nome << " in " << janela.objectName().toStdString();
    return {};
}

// "&Manual" of the instalment, confirmed or cancelled, reloads the transaction detail while both
// windows are open: the instalment's header (copied from the detail, not written by its reload)
// and the detail's own boxes keep what they showed.
TEST_F(ConcilDet, ManualDaParcelaNaoApagaAsJanelas) {
    const char* cabecalho[] = {"txtNomeAdm", "txtNomeLoja", "txtNSUAdm", "txtProduto", "txtDataTrans", "txtConcMV", "txtArqMV"};
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "confirmed" : "cancelled");
        trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual&, QWidget*) { return confirma; });
        QStringList parcelaAntes, parcelaDepois, detalheAntes, detalheDepois;
        detalhe(kParcelada, [&](QWidget& d) {
            grade(d, "dgParc")->setCurrentRow(1);
            s->onModal([&](QWidget& p) {
                auto ler = [&](QStringList& daParcela, QStringList& doDetalhe) {
                    for (const char* n : cabecalho) {
                        daParcela << propria(p, n);
                        doDetalhe << propria(d, n);
                    }
                    daParcela << QString::number(marcado(p, "chkOrMV")) << propria(p, "txtNumeroParcela");
                    doDetalhe << propria(d, "txtPDV");
                };
                ler(parcelaAntes, detalheAntes);
                click(p, "cmdConciliar");
                ler(parcelaDepois, detalheDepois);
            });
            click(d, "cmdSelParcela");
        });
        EXPECT_EQ(parcelaAntes, QStringList({"ALFA CARD", "LOJA CENTRO", "9900001", "CREDITO", "12/06/2024 14:37:53",
                                             "Conciliado Manual", "VEN01_20240612_9901.TXT", "1", "2/3"}));
        EXPECT_EQ(parcelaDepois, parcelaAntes);
        EXPECT_EQ(detalheDepois, detalheAntes);
        EXPECT_EQ(detalheAntes.mid(0, 7), parcelaAntes.mid(0, 7));
    }
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}
}  // namespace
