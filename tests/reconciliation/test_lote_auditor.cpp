// The batch inquiry, its list and detail, and the auditor, offscreen against the stand-in
// through their named controls: the batches the tolerance decides, the filters that restrict,
// the list's panels, sort and file, the detail's two ways to the transactions, and each
// audit's tab with its panels, detail, discards and reconciliation.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "forms/InquiryResult.h"
#include "forms/ResultGrid.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/frmAuditor.h"
#include "reconciliation/frmConcilConsLote.h"
#include "reconciliation/frmConcilConsLoteGrid.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmLote_Det.h"
#include "shell/SessaoShell.h"
#include "reconciliation/frmConcil_Det.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

const QDate kDia(2024, 6, 28);

class LoteAuditor : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = true;
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        trocarLigacao(&conciliacao::Janelas::listaMassa, nullptr);
        SessaoShell::TearDown();
    }
    static void periodo(QWidget& w, const QDate& de, const QDate& ate) {
        control<QDateEdit>(w, "dtpInicio")->setDate(de);
        control<QDateEdit>(w, "dtpFinal")->setDate(ate);
    }
    // Chooses the item of a data combo whose bound value is 'valor'.
    static void escolher(QWidget& w, const char* combo, const QString& valor) {
        auto* c = control<QComboBox>(w, combo);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toString().trimmed() == valor) {
                c->setCurrentIndex(i);
                c->setEditText(c->itemText(i));
                return;
            }
        ADD_FAILURE() << "no " << valor.toStdString() << " in " << combo;
    }
    static ResultGrid* grade(QWidget& w, const char* nome = "dgCons") {
        for (ResultGrid* g : w.findChildren<ResultGrid*>())
            if (g->grid()->objectName() == nome) return g;
        ADD_FAILURE() << "no grid " << nome;
        return nullptr;
    }
    static void cliqueCabecalho(ResultGrid& g, int secao) {
        QHeaderView* h = g.grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(secao) + h->sectionSize(secao) / 2, h->height() / 2));
    }
    // The batch list of a search on 'dia', with 'acao' run while it shows.
    void lotes(std::function<void(QWidget&)> preparar, std::function<void(QWidget&)> acao) {
        frmConcilConsLote w;
        w.show();
        periodo(w, kDia, kDia);
        if (preparar) preparar(w);
        bool mostrou = false;
        s->onModal([&](QWidget& l) {
            mostrou = true;
            acao(l);
        });
        click(w, "cmdLocalizar");
        EXPECT_TRUE(mostrou);
    }
    // The row of a batch in a result: by administrator, store and capture type.
    static int linha(const odbc::Recordset& rs, const QString& admin, int loja, const QString& captura) {
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, rs.indexOf("Adm_Codigo_Admin")).toString() == admin &&
                rs.valueAt(r, rs.indexOf("Loj_Numero_Loja")).toInt() == loja &&
                rs.valueAt(r, rs.indexOf("CLOTE_TIPO_CAPTURA")).toString() == captura)
                return r;
        return -1;
    }
    static QString campo(const odbc::Recordset& rs, int r, const char* nome) {
        const QVariant v = rs.valueAt(r, rs.indexOf(nome));
        return v.isNull() ? QString("<null>") : v.toString();
    }
    static QByteArray ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
};

}  // namespace

// On 28/06/2024 (tolerance 1): a batch off by 0,50 is reconciled with no difference; one off
// by more is not and shows administrator minus store; one without a store total is neither
// reconciled nor has a difference. The panels count the rows and sum both totals.
TEST_F(LoteAuditor, StatusPelaTolerancia) {
    lotes({}, [&](QWidget& l) {
        const odbc::Recordset rs = static_cast<frmConcilConsLoteGrid&>(l).lista()->recordset();
        ASSERT_EQ(rs.recordCount(), valor("SELECT count(*) FROM vw_concil_lote WHERE conc_data_lote = '2024-06-28'").toInt());
        const struct {
            const char* admin;
            int loja;
            const char* status;
            const char* dif;
        } casos[] = {{"06", 102, "00", "<null>"}, {"05", 102, "00", "<null>"}, {"01", 101, "  ", "-50.95"},
                     {"03", 102, "  ", "<null>"}, {"02", 101, "00", "<null>"}};
        for (const auto& c : casos) {
            const int r = linha(rs, c.admin, c.loja, "01");
            ASSERT_GE(r, 0) << c.admin;
            EXPECT_EQ(campo(rs, r, "STATUS_CONC"), c.status) << c.admin << c.loja;
            EXPECT_EQ(campo(rs, r, "DIF_VALORES").replace(QRegularExpression("0+$"), "").replace(QRegularExpression("\\.$"), ""),
                      c.dif) << c.admin << c.loja;
        }
        auto* g = grade(l);
        EXPECT_EQ(g->panelText(1), "Total de transações: " + QString::number(rs.recordCount()));
        const QString loja = valor("SELECT to_char(sum(valor_loja), 'FM999G990D00') FROM vw_concil_lote WHERE "
                                   "conc_data_lote = '2024-06-28'").replace(",", "#").replace(".", ",").replace("#", ".");
        EXPECT_EQ(g->panelText(2), "Valor total loja: R$ " + loja);
        EXPECT_TRUE(g->panelText(3).startsWith("Valor total admin.: R$ "));
    });
}

// The capture type and the status restrict the search; a status no batch can have finds
// nothing; a refused administrator says so with the focus on its combo.
TEST_F(LoteAuditor, FiltrosDeCapturaEStatus) {
    lotes([](QWidget& w) {
        escolher(w, "dcCaptura", "02");
        escolher(w, "dcConcMV", "");
    }, [&](QWidget& l) {
        const odbc::Recordset rs = static_cast<frmConcilConsLoteGrid&>(l).lista()->recordset();
        ASSERT_GT(rs.recordCount(), 0);
        for (int r = 0; r < rs.recordCount(); ++r) {
            EXPECT_EQ(campo(rs, r, "CLOTE_TIPO_CAPTURA"), "02");
            EXPECT_EQ(campo(rs, r, "STATUS_CONC"), "  ");
        }
    });
    lotes([](QWidget& w) { escolher(w, "dcConcMV", "CO"); }, [&](QWidget& l) {
        const odbc::Recordset rs = static_cast<frmConcilConsLoteGrid&>(l).lista()->recordset();
        for (int r = 0; r < rs.recordCount(); ++r) EXPECT_EQ(campo(rs, r, "STATUS_CONC"), "00");
    });
    frmConcilConsLote w;
    w.show();
    escolher(w, "dcConcMV", "CM");
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    control<QComboBox>(w, "dcConcMV")->setEditText("");
    control<QComboBox>(w, "dcAdmin")->setEditText("NAO EXISTE");
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Informe uma administradora contida na lista!"});
    EXPECT_EQ(s->last().title, "Atenção - Mensagem do ZEL");
    EXPECT_EQ(s->modals(), QStringList{});
}

// A user whose administrators are gone finds nothing, without a statement the base refuses.
TEST_F(LoteAuditor, VisibilidadeVazia) {
    globals::gsUsuario = "CONSULTA";
    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'CONSULTA'");
    frmConcilConsLote w;
    w.show();
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    frmAuditor a;
    a.show();
    s->clear();
    click(a, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
}

// A header sorts ascending each time, by the column's field (not its caption with blanks);
// the file holds the stored values (an empty difference and "00" within the tolerance), its
// 601009 row written before the file is opened, also when the file cannot be made.
TEST_F(LoteAuditor, ListaOrdenaEExporta) {
    lotes({}, [&](QWidget& l) {
        auto* g = grade(l);
        for (int vez = 0; vez < 2; ++vez) {
            cliqueCabecalho(*g, 5);   // "  Valor Loja"
            const odbc::Recordset rs = g->recordset();
            EXPECT_EQ(rs.sort().toLower(), "[valor_loja] asc");
            double anterior = -1e9;
            for (int r = 0; r < rs.recordCount(); ++r) {
                const QVariant v = rs.valueAt(r, rs.indexOf("VALOR_LOJA"));
                if (v.isNull()) continue;
                EXPECT_GE(v.toDouble(), anterior);
                anterior = v.toDouble();
            }
        }
    });
    const QString caminho = pasta.filePath("lotes.txt");
    lotes([](QWidget& w) {
        escolher(w, "dcAdmin", "06");
        escolher(w, "dcLoja", "102");
    }, [&](QWidget& l) {
        s->onModal([&](QWidget& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "Exportação - Lotes de Transações");
            type(dlg, "txtPathSaida", caminho);
            click(dlg, "cmdExecutar");
        });
        click(l, "cmdExporta");
        EXPECT_EQ(s->last().text, "Exportação concluída!");
        // A folder that does not exist: the row is there, the file is not.
        s->onModal([&](QWidget& dlg) {
            type(dlg, "txtPathSaida", pasta.filePath("nada/lotes.txt"));
            click(dlg, "cmdExecutar");
        });
        click(l, "cmdExporta");
        EXPECT_TRUE(s->last().text.endsWith("Arquivo não foi gerado!"));
    });
    EXPECT_EQ(ler(caminho), QByteArray("\"TIPO_CAPTURA\";\"ADMINISTRADORA\";\"PRODUTO\";\"LOJA\";\"DATA\";\"VALOR_LOJA\";"
                                       "\"VALOR_ADM\";\"DIF_VALORES\";\"MV\"\r\n"
                                       "\"01\";\"OMEGA PBM\";\"PBM\";\"LOJA SHOPPING\";\"28/06/2024\";\"95,19\";\"94,69\";"
                                       "\"\";\"00\"\r\n"));
    EXPECT_EQ(logTextos(601009), QStringList({"Exportação de Lotes de Trans. p/ " + caminho,
                                              "Exportação de Lotes de Trans. p/ " + pasta.filePath("nada/lotes.txt")}));
    EXPECT_FALSE(QFile::exists(pasta.filePath("nada/lotes.txt")));
}

// VerificaRecordset: rows, an open empty result (said unless isClear), a closed one (silent);
// the export of an empty list refuses before its dialog.
TEST_F(LoteAuditor, VerificaRecordset) {
    const odbc::Recordset vazio = consulta("SELECT * FROM vw_concil_lote WHERE 1 = 0");
    frmConcilConsLoteGrid l(vazio, Amount(), Amount());
    s->clear();
    EXPECT_FALSE(l.VerificaRecordset(true));
    EXPECT_TRUE(s->texts().isEmpty());
    EXPECT_FALSE(l.VerificaRecordset(false));
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    l.show();
    s->clear();
    click(l, "cmdExporta");
    EXPECT_EQ(s->texts(), QStringList{"Não há registros para exportação!"});
    EXPECT_TRUE(s->modals().isEmpty());
    frmConcilConsLoteGrid fechada{odbc::Recordset(), Amount(), Amount()};
    s->clear();
    EXPECT_FALSE(fechada.VerificaRecordset(false));
    EXPECT_TRUE(s->texts().isEmpty());
    const odbc::Recordset um = consulta("SELECT * FROM vw_concil_lote LIMIT 1");
    EXPECT_TRUE(frmConcilConsLoteGrid(um, Amount(), Amount()).VerificaRecordset(false));
}

// The detail: its button's caption by status; a reconciled batch opens its transactions in the
// transaction list even without option 4320, those of the user's administrators and stores
// alone; one not reconciled needs it, and opens the mass list as one batch's; a batch gone says
// "Lote não encontrado!".
TEST_F(LoteAuditor, DetalheDoLote) {
    const conciliacao::ChaveLote conciliado{"06", "28/06/2024", "102", "01", "PB", "00"};
    const conciliacao::ChaveLote pendente{"01", "28/06/2024", "101", "01", "CC", "  "};
    // CONSULTA sees both batches: what he lacks is the grant.
    db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('CONSULTA', '01'), ('CONSULTA', '06');"
             "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('CONSULTA', 100)");
    {
        frmLote_Det d(conciliado, nullptr);
        d.show();
        EXPECT_EQ(control<QPushButton>(d, "cmdTransacoes")->text(), "Transações");
        EXPECT_EQ(control<QLineEdit>(d, "txtValorLote")->text(), "R$ 95,19");
        EXPECT_TRUE(control<QCheckBox>(d, "chkOrLoja")->isChecked());
        EXPECT_FALSE(control<QLineEdit>(d, "txtArqLoja")->text().isEmpty());
        globals::gsUsuario = "CONSULTA";
        QString legenda;
        int linhas = 0;
        s->onModal([&](QWidget& l) {
            legenda = l.windowTitle();
            linhas = l.findChild<ResultGrid*>()->rowCount();
        });
        click(d, "cmdTransacoes");
        EXPECT_EQ(legenda, "Listagem - Transações Relacionadas ao Lote");
        EXPECT_EQ(linhas, valor("SELECT count(*) FROM VW_Concil_Sintetica_GRID WHERE conc_data_lote = '2024-06-28' AND "
                                "Loj_Numero_Loja = 102 AND Adm_Codigo_Admin = '06' AND CSint_Tipo_Captura = '01' AND "
                                "coalesce(Conc_Admin_Mov_Vendas, '  ') <> 'EM' AND CSint_Status_Adm = 'C'").toInt());
        EXPECT_GT(linhas, 0);
        // Administrator 06 taken from him: the list reads none of its transactions, and does not open.
        db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'CONSULTA' AND Adm_Codigo_Admin = '06'");
        legenda.clear();
        s->clear();
        click(d, "cmdTransacoes");
        EXPECT_TRUE(s->modals().isEmpty());
        EXPECT_TRUE(legenda.isEmpty());
        s->clear();
    }
    {
        frmLote_Det d(pendente, nullptr);
        d.show();
        EXPECT_EQ(control<QPushButton>(d, "cmdTransacoes")->text(), "Conciliar");
        s->clear();
        click(d, "cmdTransacoes");
        EXPECT_EQ(s->texts(), QStringList{"Seu perfil não está autorizado à acessar a tela de conciliações manuais!"});
        globals::gsUsuario = "Admin";
        trocarLigacao(&conciliacao::Janelas::listaMassa, conciliacao::Janelas().listaMassa);
        std::optional<conciliacao::ChaveLote> loteDurante;
        QString legenda;
        int linhas = 0;
        s->onModal([&](QWidget& m) {
            loteDurante = static_cast<frmConcilMassa&>(m).pedido().lote;
            legenda = m.windowTitle();
            linhas = m.findChild<ResultGrid*>()->rowCount();
        });
        click(d, "cmdTransacoes");
        // The mass list holds the batch's own key, which its "&Filtros" reads again.
        ASSERT_TRUE(loteDurante.has_value());
        EXPECT_EQ(loteDurante->codAdmin, pendente.codAdmin);
        EXPECT_EQ(loteDurante->loja, pendente.loja);
        EXPECT_EQ(loteDurante->produto, pendente.produto);
        EXPECT_EQ(legenda, "Listagem - Conciliação em Massa de Transações Relacionadas ao Lote");
        EXPECT_GT(linhas, 0);
    }
    s->clear();
    frmLote_Det::mostrar({"01", "01/01/2020", "101", "01", "CC", "00"}, nullptr);
    EXPECT_EQ(s->texts(), QStringList{"Lote não encontrado!"});
    EXPECT_EQ(s->last().title, "Atenção");
}

// Selecionar in the list opens the detail of the chosen batch and leaves its date and capture
// type as the manual reconciliation's batch defaults.
TEST_F(LoteAuditor, SelecionarPublicaAChave) {
    lotes([](QWidget& w) {
        escolher(w, "dcAdmin", "06");
        escolher(w, "dcLoja", "102");
    }, [&](QWidget& l) {
        QString detalhe;
        conciliacao::ChaveLote chave;
        s->onModal([&](QWidget& d) {
            detalhe = control<QLineEdit>(d, "txtAdmin")->text();
            if (auto* det = qobject_cast<frmLote_Det*>(&d)) chave = det->chave();
        });
        click(l, "cmdSelecionar");
        EXPECT_EQ(detalhe, "OMEGA PBM");
        EXPECT_EQ(chave.statusConc, "00");
        EXPECT_EQ(chave.codAdmin, "06");
        EXPECT_EQ(chave.loja, "102");
        EXPECT_EQ(chave.produto, "PB");
    });
    EXPECT_EQ(globals::gsLoteTipoCaptura, "01");
    EXPECT_EQ(globals::gsLoteData, "28/06/2024");
}

namespace {

class Auditor : public LoteAuditor {
protected:
    // The audit of option 'opcao', with 'acao' run on the result form.
    void auditar(const char* opcao, std::function<void(QWidget&)> preparar, std::function<void(QWidget&)> acao) {
        frmAuditor w;
        w.show();
        control<QRadioButton>(w, opcao)->setChecked(true);
        if (preparar) preparar(w);
        bool mostrou = false;
        s->onModal([&](QWidget& r) {
            mostrou = true;
            acao(r);
        });
        click(w, "cmdLocalizar");
        EXPECT_TRUE(mostrou);
    }
    static QList<bool> abas(QWidget& r) {
        auto* t = control<QTabWidget>(r, "ssTabAuditor");
        QList<bool> v;
        for (int i = 0; i < t->count(); ++i) v << t->isTabVisible(i);
        return v;
    }
    static int linhaDoNsu(ResultGrid& g, qint64 nsu) {
        const odbc::Recordset rs = g.recordset();
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, rs.indexOf("conc_nsu_admin")).toLongLong() == nsu) return r;
        return -1;
    }
};

}  // namespace

// Each audit shows its own tab only; the sales movement's panels hold the count and the three
// sums of its rows.
TEST_F(Auditor, CadaAuditoriaNaSuaAba) {
    const struct {
        const char* opcao;
        QList<bool> abas;
    } casos[] = {{"OptAuditorTransacoes", {true, false, false}},
                 {"OptAuditorParcelas", {true, false, false}},
                 {"OptAuditorMV", {false, true, false}},
                 {"OptAuditorMF", {false, false, true}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao);
        auditar(c.opcao, [](QWidget& w) { periodo(w, QDate(2024, 6, 1), QDate(2024, 6, 30)); }, [&](QWidget& r) {
            EXPECT_EQ(abas(r), c.abas);
            EXPECT_FALSE(control<QTableView>(r, "dgDescartes")->isVisibleTo(&r));
            if (QString(c.opcao) != "OptAuditorMV") return;
            auto* g = grade(r, "dgConsMV");
            const odbc::Recordset rs = g->recordset();
            EXPECT_EQ(g->panelText(1), "Total de transações: " + QString::number(rs.recordCount()));
            const auto soma = [&](const char* f) { return inquiry::somar(rs, f).format(AmountStyle::Regional); };
            EXPECT_EQ(g->panelText(2), soma("Valor_Loja"));
            EXPECT_EQ(g->panelText(3), soma("Valor_Tef"));
            EXPECT_EQ(g->panelText(4), soma("Valor_Bruto"));
        });
    }
}

// The period box decides: unticked, the transaction audit finds sales of every day.
TEST_F(Auditor, PeriodoDesmarcado) {
    int comPeriodo = 0, semPeriodo = 0;
    auditar("OptAuditorTransacoes", [](QWidget& w) { periodo(w, QDate(2024, 6, 25), QDate(2024, 6, 25)); },
            [&](QWidget& r) { comPeriodo = grade(r)->rowCount(); });
    auditar("OptAuditorTransacoes", [](QWidget& w) { control<QCheckBox>(w, "chkPeriodo")->setChecked(false); },
            [&](QWidget& r) { semPeriodo = grade(r)->rowCount(); });
    EXPECT_GT(comPeriodo, 0);
    EXPECT_GT(semPeriodo, comPeriodo);
}

// The discards of the current sale: those logged with the next day, not the one of its own
// day; a sale without any hides the grid again. Selecionar opens the transaction detail.
TEST_F(Auditor, DescartesESelecionar) {
    auditar("OptAuditorTransacoes", [](QWidget& w) { periodo(w, QDate(2024, 6, 25), QDate(2024, 6, 25)); },
            [&](QWidget& r) {
        auto* g = grade(r);
        ASSERT_GT(g->rowCount(), 1);
        const int linha = linhaDoNsu(*g, 103753);
        ASSERT_GE(linha, 0);
        g->setCurrentRow(linha);
        click(r, "cDescartesTrans");
        auto* d = grade(r, "dgDescartes");
        EXPECT_TRUE(d->grid()->isVisibleTo(&r));
        ASSERT_EQ(d->rowCount(), 2);
        EXPECT_EQ(d->recordset().valueAt(0, d->recordset().indexOf("DConc_Ocorrencia")).toString(),
                  "Transação duplicada no arquivo");
        QString aberto, nsu;
        s->onModal([&](QWidget& det) {
            aberto = det.objectName();
            nsu = static_cast<frmConcil_Det&>(det).chave().nsu;
        });
        click(r, "cmdSelecionar");
        EXPECT_EQ(aberto, "frmConcil_Det");
        EXPECT_EQ(nsu, "103753");
        for (int i = 0; i < g->rowCount(); ++i)
            if (i != linha) {
                g->setCurrentRow(i);
                break;
            }
        click(r, "cDescartesTrans");
        EXPECT_FALSE(d->grid()->isVisibleTo(&r));
    });
}

// "&Conciliar", Yes, over the instalment audit: the dialog in mode "C" reconciles its rows as
// transactions (no instalment level) and writes their items and statuses, on its own bar.
TEST_F(Auditor, ConciliarParcelasEmModoC) {
    trocarLigacao(&conciliacao::Janelas::dialogoManual, conciliacao::Janelas().dialogoManual);
    globals::gbBloqueiaExportados = true;
    globals::gbAlteraConcilAutomatica = false;
    QStringList nsus;
    auditar("OptAuditorParcelas", [](QWidget& w) {
        periodo(w, QDate(2024, 6, 30), QDate(2024, 6, 30));
        escolher(w, "dcAdmin", "02");
        escolher(w, "dcLoja", "202");
    }, [&](QWidget& r) {
        const odbc::Recordset rs = grade(r)->recordset();
        ASSERT_GT(rs.recordCount(), 0);
        for (int i = 0; i < rs.recordCount(); ++i) nsus << rs.valueAt(i, rs.indexOf("conc_nsu_admin")).toString();
        s->answer(ui::vbYes);
        bool parcela = true;
        s->onModal([&](QWidget& d) {
            parcela = static_cast<frmConcilManual&>(d).bParcela;
            auto* l = control<QTreeWidget>(d, "lstConciliacao");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                l->topLevelItem(i)->setCheckState(0, l->topLevelItem(i)->text(1) == "MB" ? Qt::Checked : Qt::Unchecked);
            auto* c = control<QComboBox>(d, "dcConc");
            c->setCurrentIndex(c->findData("CM"));
            control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
            type(d, "txtDesc", "Auditado");
            click(d, "cmdConfirma");
        });
        click(r, "cmdConciliar");
        EXPECT_FALSE(parcela);
        EXPECT_EQ(s->last().text, "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.");
    });
    ASSERT_FALSE(nsus.isEmpty());
    const QString lista = nsus.join(',');
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans WHERE conc_nsu_admin IN (" + lista +
                    ") AND Adm_Codigo_Admin = '02'"),
              QString::number(nsus.size()));
    EXPECT_EQ(valor("SELECT string_agg(DISTINCT CSint_Conc_Admin_Mov_Banco, ',') FROM cnc_concil_transacao WHERE "
                    "conc_nsu_admin IN (" + lista + ") AND Adm_Codigo_Admin = '02' AND conc_data_transacao >= '2024-06-30'"),
              "CM");
}

// A reconciliation confirmed in the detail opened from the audit tab requeries the tab and
// keeps the same sale current, showing what the base holds now.
TEST_F(Auditor, DetalheConciliadoRelêAAba) {
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [this](const conciliacao::PedidoManual&, QWidget*) {
        db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'CM' WHERE conc_nsu_admin = 103753 "
                 "AND Adm_Codigo_Admin = '04'");
        return true;
    });
    auditar("OptAuditorTransacoes", [](QWidget& w) { periodo(w, QDate(2024, 6, 25), QDate(2024, 6, 25)); },
            [&](QWidget& r) {
        auto* g = grade(r);
        g->setCurrentRow(linhaDoNsu(*g, 103753));
        s->onModal([&](QWidget& det) { click(det, "cmdConciliar"); });
        click(r, "cmdSelecionar");
        const odbc::Recordset rs = g->recordset();
        ASSERT_GE(g->currentRow(), 0);
        EXPECT_EQ(rs.value("conc_nsu_admin").toLongLong(), 103753);
        EXPECT_EQ(rs.value("Conc_Admin_Mov_Financ").toString(), "CM");
    });
}

// After "&Conciliar" over the audit's rows the tab is not read again: every row still shows the
// statuses read before, or (the ticked ones, on the mass list) the rows it reached show their
// new ones. Conciliar goes off with the line under the grid saying which, and a click on it asks
// nothing; Cancel leaves it on. A reconciliation confirmed in the detail reads
// the tab again, which turns it back on.
TEST_F(Auditor, ConciliarDesligaAteReler) {
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [](const conciliacao::PedidoManual&, QWidget*) { return true; });
    QStringList massas;
    trocarLigacao(&conciliacao::Janelas::listaMassa,
                  [&](const odbc::Recordset& rs, const Amount&, const conciliacao::PedidoMassa& p, QWidget*) {
                      massas << QString::number(rs.recordCount());
                      if (p.gravou) *p.gravou = true;
                  });
    for (int resposta : {ui::vbYes, ui::vbNo}) {
        SCOPED_TRACE(resposta == ui::vbYes ? "todas" : "as marcadas");
        auditar("OptAuditorTransacoes", [](QWidget& w) { periodo(w, QDate(2024, 6, 25), QDate(2024, 6, 25)); },
                [&](QWidget& r) {
            auto* conciliar = control<QPushButton>(r, "cmdConciliar");
            auto* aviso = control<QLabel>(r, "lblAviso");
            ASSERT_NE(aviso, nullptr);
            s->answer(ui::vbCancel);
            click(r, "cmdConciliar");
            EXPECT_TRUE(conciliar->isEnabled());
            EXPECT_FALSE(aviso->isVisibleTo(&r));
            s->answer(resposta);
            click(r, "cmdConciliar");
            EXPECT_FALSE(conciliar->isEnabled());
            EXPECT_TRUE(aviso->isVisibleTo(&r));
            const QString estado = resposta == ui::vbYes ? "ainda mostra os status de antes da conciliação"
                                                         : "mostra os novos status das linhas conciliadas, mas não foi "
                                                           "lida de novo depois da conciliação";
            EXPECT_EQ(aviso->text(), "Conciliar desativado: a lista " + estado + ". Localize de novo para usá-lo.");
            EXPECT_EQ(conciliar->toolTip(), aviso->text());
            const int perguntas = s->messages().size();
            QTest::mouseClick(conciliar, Qt::LeftButton);
            EXPECT_EQ(s->messages().size(), perguntas);
            auto* g = grade(r);
            g->setCurrentRow(linhaDoNsu(*g, 103753));
            s->onModal([&](QWidget& det) { click(det, "cmdConciliar"); });
            click(r, "cmdSelecionar");
            EXPECT_TRUE(conciliar->isEnabled());
            EXPECT_FALSE(aviso->isVisibleTo(&r));
            EXPECT_TRUE(conciliar->toolTip().isEmpty());
        });
    }
    EXPECT_EQ(massas.size(), 1);
}

// Both inquiries count themselves in giFormsAbertos exactly while they are open.
TEST_F(LoteAuditor, ContadorDeJanelas) {
    const int antes = globals::giFormsAbertos;
    {
        frmConcilConsLote lote;
        lote.show();
        frmAuditor auditor;
        auditor.show();
        EXPECT_EQ(globals::giFormsAbertos, antes + 2);
        auditor.close();
        EXPECT_EQ(globals::giFormsAbertos, antes + 1);
    }
    EXPECT_EQ(globals::giFormsAbertos, antes);
}

// "CANCELA" opens nothing; "NÃO" opens the audit's rows in the mass list, not as a batch.
TEST_F(Auditor, ConciliarNaoECancela) {
    trocarLigacao(&conciliacao::Janelas::listaMassa, conciliacao::Janelas().listaMassa);
    auditar("OptAuditorTransacoes", [](QWidget& w) { periodo(w, QDate(2024, 6, 25), QDate(2024, 6, 25)); },
            [&](QWidget& r) {
        const int linhas = grade(r)->rowCount();
        const QStringList antes = s->modals();
        s->answer(ui::vbCancel);
        click(r, "cmdConciliar");
        EXPECT_EQ(s->modals(), antes);
        bool lote = true;
        int naLista = 0;
        s->answer(ui::vbNo);
        s->onModal([&](QWidget& m) {
            lote = static_cast<frmConcilMassa&>(m).lote();
            naLista = m.findChild<ResultGrid*>()->rowCount();
            EXPECT_EQ(m.objectName(), "frmConcilMassa");
        });
        click(r, "cmdConciliar");
        EXPECT_FALSE(lote);
        EXPECT_EQ(naLista, linhas);
    });
}
