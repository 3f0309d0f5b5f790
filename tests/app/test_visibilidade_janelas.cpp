// The windows of the menu that show rows of stores or administrators, each opened from the menu
// as RESTRITO (top store 105, which has none below it, and administrator 02) and as SEMLOJA
// (administrator 01, no store), its search run with its widest filter:
// - RESTRITO sees no other store or administrator in any grid's store or administrator column
//   nor in the store and administrator lists, and sees what "Admin" sees choosing 02 and 105
//   there (every row, every count and total of the status panels);
// - SEMLOJA sees no store and no administrator but his own (01), nothing but zeros in the
//   panels and the grids' amounts, and no error box;
// - "Admin" himself, without a choice, sees other stores there: the case shows something.
// Left out, being of the whole company by their purpose (docs/behaviour.md, what differs): the command log,
// the processing and export monitors' file lists (the monitor's store list is checked), the
// exported file's detail and its undo; and the windows of configuration that carry no row of a
// store (products, acquirers, origins, users, holidays...), which the menu trial opens.
#include "app/Programa.h"
#include "shell/MenuTable.h"
#include "shell/SessaoShell.h"
#include "support/JanelaPrincipal.h"
#include "support/UsuariosRestritos.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTableView>

#include <functional>
#include <iostream>

namespace {

// A grid's columns that name a store or an administrator.
const QStringList kColunas = {"Administradora", "Nome da Administradora", "Codigo Interno", "Loja",
                              "Loja Superior", "Lj. Orig.", "Ident. da Loja", "Nº da Loja"};
// The lists of stores and administrators a window offers.
const QRegularExpression kListas("^(dc(Admin|AdmID|AdminDest|Loja|LojID|Lojas|LojaOriginal|LojDestino)|cbo(Loja|Admin))$");

// What a window and the lists it opened showed after its search.
struct Resultado {
    QStringList linhas;     // "<window>.<grid>: cell|cell|..." sorted
    QStringList paineis;    // "<window>.<panel>: text" of the status panels
    QStringList colunas;    // the cells of the store and administrator columns
    QStringList listas;     // the items of the store and administrator lists
    QStringList mensagens;
    int grades = 0;         // grids read
};

// 'daEmpresa': the columns and panels whose figure for "Admin" is the company's, read as "-".
void ler(QWidget& w, Resultado& r, bool grades, const QStringList& daEmpresa) {
    for (QTableView* t : grades ? w.findChildren<QTableView*>() : QList<QTableView*>()) {
        QAbstractItemModel* m = t->model();
        if (!m) continue;
        ++r.grades;
        QList<int> marcadas, daEmpresaAqui;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString titulo = m->headerData(c, Qt::Horizontal).toString().trimmed();
            if (kColunas.contains(titulo)) marcadas << c;
            if (daEmpresa.contains(titulo)) daEmpresaAqui << c;
        }
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList v;
            for (int c = 0; c < m->columnCount(); ++c)
                v << (daEmpresaAqui.contains(c) ? QStringLiteral("-") : m->index(i, c).data().toString().trimmed());
            r.linhas << w.objectName() + "." + t->objectName() + ": " + v.join('|');
            for (int c : marcadas) r.colunas << v[c];
        }
    }
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->objectName().startsWith("panel"))
            r.paineis << w.objectName() + "." + l->objectName() + ": " +
                             (daEmpresa.contains(l->objectName()) ? QStringLiteral("-") : l->text().simplified());
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (kListas.match(c->objectName()).hasMatch())
            for (int i = 0; i < c->count(); ++i) r.listas << c->itemText(i).trimmed();
}

// Each period and interval box unticked: the widest filter.
void semPeriodos(QWidget& w) {
    for (QCheckBox* b : w.findChildren<QCheckBox*>())
        if (b->objectName().contains("Periodo") || b->objectName().contains("Intervalo")) b->setChecked(false);
}
std::function<void(QWidget&)> datas(const char* de, const char* ate) {
    return [=](QWidget& w) {
        control<QDateEdit>(w, de)->setDate(QDate(2023, 1, 1));
        control<QDateEdit>(w, ate)->setDate(QDate(2025, 12, 31));
    };
}

struct Janela {
    const char* form;
    std::function<void(QWidget&)> preparar = semPeriodos;
    const char* botao = "cmdLocalizar";   // "" the window shows its rows as it opens
    const char* admin = "dcAdmin";         // the lists "Admin" chooses 02 and 105 in ("" none)
    const char* loja = "dcLoja";
    const char* naLista = "";              // the search of the list window the search opened
    QStringList daEmpresa;                 // panels and columns whose figure for "Admin" is the company's
    bool soListas = false;                 // its grids are the company's: only its lists are checked
};

class VisibilidadeJanelas : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        programa::montar();
        db->exec(usuarios_restritos::kSql);
        ASSERT_EQ(valor("SELECT count(*) FROM cnc_loja WHERE loj_numero_loja_sup = 105"), "0");
        const QStringList nomes = lista("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja <> 105 "
                                        "UNION SELECT loj_numero_loja::text FROM cnc_loja WHERE loj_numero_loja <> 105 "
                                        "UNION SELECT adm_nome_administradora FROM cnc_administradora WHERE adm_codigo_admin <> '02' "
                                        "UNION SELECT adm_codigo_admin FROM cnc_administradora WHERE adm_codigo_admin <> '02'");
        outras = QSet<QString>(nomes.begin(), nomes.end());
        const QStringList dele = lista("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja = 105 UNION SELECT '105' "
                                       "UNION SELECT adm_nome_administradora FROM cnc_administradora WHERE adm_codigo_admin = '02' "
                                       "UNION SELECT '02'");
        todas = outras + QSet<QString>(dele.begin(), dele.end());
    }
    QStringList lista(const QString& sql) {
        QStringList r;
        odbc::Recordset rs = consulta(sql);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString().trimmed();
        return r;
    }

    // The window opened from the menu as 'usuario', prepared, with 02 and 105 chosen when asked,
    // its search run; every list it opens read as it shows, and the window itself after.
    Resultado buscar(const Janela& j, const QString& usuario, bool escolher = false) {
        globals::gsSistema = "Zel";
        globals::gsUsuario = usuario;
        globals::gbLogAtivo = false;
        MDIMain& m = janela_principal::propria();
        m.setPainel(3, "Zel");
        m.show();
        Resultado r;
        s->clear();
        s->answerAlways([](const ui::Message&) { return 0; });
        const auto prepararEBuscar = [&](QWidget& w) {
            if (j.preparar) j.preparar(w);
            if (escolher) {
                if (*j.admin) escolherItem(w, j.admin, "02");
                if (*j.loja) escolherItem(w, j.loja, "105");
            }
            if (*j.botao) click(w, j.botao);
        };
        // A list window opened by the search: read as it shows. A list opened straight from the
        // menu: searched there.
        const MenuTable::Item* item = MenuTable::itemDoForm(j.form);
        EXPECT_NE(item, nullptr) << j.form;
        if (!item) return r;
        bool doMenu = item->modo == MenuTable::Modo::Modal;
        s->onEveryModal([&](QWidget& w) {
            if (doMenu) {
                doMenu = false;
                prepararEBuscar(w);
            } else if (*j.naLista) {
                click(w, j.naLista);
            }
            ler(w, r, !j.soListas, j.daEmpresa);
        });
        m.abrir(item->controle);
        if (item->modo != MenuTable::Modo::Modal) {
            QWidget* w = FormHelper::aberta(j.form);
            EXPECT_TRUE(w) << j.form << " did not open: " << s->texts().join('|').toStdString();
            if (w) {
                prepararEBuscar(*w);
                ler(*w, r, !j.soListas, j.daEmpresa);
                if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
                else w->close();
            }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s->onEveryModal(nullptr);
        r.mensagens = s->texts();
        r.linhas.sort();
        return r;
    }
    static void escolherItem(QWidget& w, const char* nome, const QString& v) {
        auto* cb = control<QComboBox>(w, nome);
        if (!cb) return;
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemData(i).toString().trimmed() == v) return cb->setCurrentIndex(i);
        ADD_FAILURE() << nome << " has no " << v.toStdString();
    }

    QSet<QString> outras;   // the names and codes of the other stores and administrators
    QSet<QString> todas;    // and his
};

// Every number a panel shows is zero.
bool zerado(const QString& painel) {
    static const QRegularExpression numero("\\d[\\d.]*(,\\d+)?");
    for (auto it = numero.globalMatch(painel.section(": ", 1)); it.hasNext();)
        if (it.next().captured().contains(QRegularExpression("[1-9]"))) return false;
    return true;
}

}  // namespace

TEST_F(VisibilidadeJanelas, SoAsLojasEAdministradorasDoUsuario) {
    const auto anoBase = [](QWidget& w) { control<QDateEdit>(w, "dtpAnoBase")->setDate(QDate(2024, 6, 30)); };
    const QList<Janela> janelas{
        // Registries whose lists hold rows of stores or administrators.
        {.form = "frm_Cad_Adm_1", .admin = "", .loja = ""},
        {.form = "frm_Cad_Prod_Admin_1", .admin = "", .loja = ""},
        {.form = "frm_Cad_Admin_Externa_1", .admin = "", .loja = ""},
        {.form = "frm_Cad_Aluguel_POS_1", .admin = "", .loja = ""},
        {.form = "frm_Cad_Motivos_Ajustes_1", .admin = "", .loja = ""},
        {.form = "frm_Cad_Lojas_1", .admin = "", .loja = ""},
        {.form = "frm_Cad_DCon_2", .admin = "dcAdmID", .loja = "dcLojID"},
        {.form = "frm_Cad_DAnt_1", .admin = "", .loja = "", .naLista = "cmdLocalizar"},
        {.form = "frm_Cad_DCon_Loja_1", .botao = "", .admin = "", .loja = ""},
        {.form = "frm_Cad_CodOrigem_2", .loja = "dcLojID"},
        {.form = "frm_Cad_CodOrigem_Adm_1", .botao = "", .admin = "", .loja = ""},
        // The same with the user's first administrator chosen as the origin: its codes.
        {.form = "frm_Cad_CodOrigem_Adm_1",
         .preparar =
             [](QWidget& w) {
                 auto* origem = control<QComboBox>(w, "dcAdmin");
                 origem->setCurrentIndex(0);
                 emit origem->lineEdit()->editingFinished();
             },
         .botao = "", .admin = "", .loja = ""},
        // Results.
        {.form = "frmArqProc", .admin = "", .loja = "dcLojas"},
        {.form = "frmConcilCons"},
        {.form = "frmConcilConsLote"},
        {.form = "frmAuditor"},
        {.form = "frmAjustesCons"},
        {.form = "frmConsConcilManual"},
        // The total count and the share of it: for "Admin" the company's, for RESTRITO his.
        {.form = "frmConcilManualCons", .daEmpresa = {"panel1", "% do Total"}},
        {.form = "frmPrevRec"},
        {.form = "frmPrevRecLoja"},
        {.form = "frmPrevRecTrans"},
        {.form = "frmSaldoEmAberto"},
        {.form = "frmRecebimentos"},
        {.form = "frm_Cad_Proposta_Simulacao2", .botao = "", .admin = "", .loja = ""},
        // Its store list holds top stores only: 105 is not one.
        {.form = "frm_Cad_Proposta_2", .admin = "", .loja = ""},
        {.form = "frmVisaoTotalizada", .preparar = anoBase},
        {.form = "frmVisaoSaldoRecVendas", .preparar = anoBase},
        {.form = "frmPosicaoContasRecData"},
        {.form = "frmVisaoRecebiveisAOfertar", .preparar = datas("dtpDataInicial", "dtpDataFinal")},
        // Its list holds the administrators of the flow only: 02 is not one.
        {.form = "frmVisaoControleFluxo", .preparar = datas("dtpDataInicial", "dtpDataFinal"), .admin = "", .loja = ""},
        {.form = "frmVisaoControleFluxoParcelas", .preparar = datas("dtpDataInicial", "dtpDataFinal")},
        // The indicators' figures are a chart (their own tests sum them per user): its lists here.
        {.form = "frmIndicadores",
         .preparar = [](QWidget& w) { control<QComboBox>(w, "cboIndicador")->setCurrentIndex(0); },
         .admin = "", .loja = "", .soListas = true},
        // The monitor's file lists are the processing's: its store list here.
        {.form = "frmMonitor", .botao = "", .admin = "", .loja = "", .soListas = true},
    };
    for (const Janela& j : janelas) {
        SCOPED_TRACE(j.form);
        const Resultado admin = buscar(j, "Admin");
        const Resultado restrito = buscar(j, "RESTRITO");
        const Resultado semLoja = buscar(j, "SEMLOJA");

        std::cout << "[ janela ] " << j.form << ": linhas Admin " << admin.linhas.size() << ", RESTRITO "
                  << restrito.linhas.size() << ", SEMLOJA " << semLoja.linhas.size() << '\n';
        EXPECT_GT(admin.grades + admin.listas.size(), 0);
        bool outrasNoAdmin = false;
        for (const QString& v : admin.colunas + admin.listas) outrasNoAdmin |= outras.contains(v);
        EXPECT_TRUE(outrasNoAdmin) << "Admin sees no other store here: the case shows nothing";

        for (const QString& v : restrito.colunas + restrito.listas)
            EXPECT_FALSE(outras.contains(v)) << "RESTRITO sees " << v.toStdString();
        if (*j.admin || *j.loja) {
            const Resultado escolhido = buscar(j, "Admin", true);
            EXPECT_EQ(restrito.linhas, escolhido.linhas);
            EXPECT_EQ(restrito.paineis, escolhido.paineis);
        }
        for (const QString& m : restrito.mensagens + semLoja.mensagens)
            EXPECT_FALSE(m.contains("erro", Qt::CaseInsensitive)) << m.toStdString();

        for (const QString& v : semLoja.colunas + semLoja.listas)
            EXPECT_TRUE(!todas.contains(v) || v == "01" || v == "ALFA CARD") << "SEMLOJA sees " << v.toStdString();
        for (const QString& p : semLoja.paineis) EXPECT_TRUE(zerado(p)) << p.toStdString();
        static const QRegularExpression quantia("^(R\\$ )?-?\\d{1,3}(\\.\\d{3})*,\\d{2}$");
        for (const QString& l : semLoja.linhas)
            for (const QString& v : l.section(": ", 1).split('|'))
                if (quantia.match(v).hasMatch()) { EXPECT_TRUE(zerado(": " + v)) << l.toStdString(); }
    }
}
