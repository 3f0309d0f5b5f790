#include "processing/frmArqExportados_Det.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"

#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"
#include "shell/FormBase.h"
#include "shell/InquiryKeys.h"
#include "shell/InquiryWindow.h"
#include "shell/ListExport.h"
#include "shell/ResultGrid.h"
#include "shell/frm_Exportacao.h"
#include "shell/funcs.h"
#include "shell/globals_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

struct Caixa {
    const char* rotulo;
    const char* nome;
    const char* campo;
};
const Caixa kDados[] = {
    {"Interface:", "txtInterface", "ArqS_Nome_Exportacao"},
    {"Sequencial:", "txtSequencial", "AExp_Sequencial"},
    {"Status:", "txtStatus", "AExp_Flag_Resposta"},
    {"Nome do Arquivo:", "txtNomeArquivo", "AExp_Nome_Arquivo"},
    {"Data de Entrada:", "txtDataEntrada", "AExp_Data_Exportacao"},
    {"Usuário:", "txtUsuario", "Usu_Nome_Usuario"},
    {"Data de Lançamento:", "txtDataLancamento", "AExp_Data_Lancamento"},
    {"Usuário Anulador:", "txtUsuDesfezExp", "AExp_Usu_Desfaz_Flag"},
    {"Data Anulação Exp.:", "txtDataDesfezExp", "AExp_Data_Desfaz_Flag"},
    {"Data Inicial:", "txtDataInic", "AExp_Data_Mov_Inicial"},
    {"Data Final:", "txtDataFim", "AExp_Data_Mov_Final"},
};
// Rows of "Resultados": sent, accepted, difference.
struct Resultado {
    const char* rotulo;
    const char* enviado;
    const char* campoEnviado;
    const char* aceito;
    const char* campoAceito;
    const char* diferenca;
    bool valor;
};
const Resultado kResultados[] = {
    {"Número de Registros:", "txtRegistrosProc", "AExp_Numero_Registros", "txtRegistrosAc", "AExp_Numero_Registros_Ac",
     "txtNumRegistrosDif", false},
    {"Total de Documentos:", "txtTotalDocProc", "AExp_Total_Documentos", "txtTotalDocAc", "AExp_Total_Documentos_Ac",
     "txtTotalDocumentosDif", false},
    {"Valor Total:", "txtValorTotalProc", "AExp_Total_Valor", "txtValorTotalAc", "AExp_Total_Valor_Ac",
     "txtValorTotalDif", true},
};

QString moeda(double v) { return QStringLiteral("R$ ") + fmt::money(v); }
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The value column of both exports: a plain regional number, Null as an empty field.
ListExport::Column valor(const char* campo) {
    const QString f = QString::fromLatin1(campo);
    return ListExport::Column(QStringLiteral("VALOR_AJ"), [f](const ListExport::Row& r) {
        const QVariant v = r.value(f);
        return nulo(v) ? QVariant() : QVariant(v.toDouble());
    });
}

QList<ListExport::Column> colunasTransacoes() {
    QList<ListExport::Column> c = inquiry::colunasExportacao({{"NSU_ADMIN", "conc_nsu_admin"}, {"COD_ADMIN", "Adm_Codigo_Admin"},
                                           {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
                                           {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"DT_TRANS", "Conc_Data_Transacao"},
                                           {"DT_PAG", "csint_data_pag_real"}, {"COD_PROD", "prod_codigo"},
                                           {"NUM_PARCELA", "Numero_Parcela"}});
    c.append(valor("valortotaltef"));
    c.append(ListExport::Column(QStringLiteral("TID"), QStringLiteral("Conc_NSU_Admin_Alt")));
    return c;
}

QList<ListExport::Column> colunasAjustes() {
    QList<ListExport::Column> c = inquiry::colunasExportacao({{"NUMERO_RV", "Aj_Numero_RV"}, {"COD_ADMIN", "Adm_Codigo_Admin"},
                                           {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
                                           {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"DT_AJUSTE", "Aj_Data_Ajuste"},
                                           {"DT_TRANS", "Conc_Data_Transacao"}, {"DT_PAG", "PRec_Data_Pag"},
                                           {"NSU_ADMIN", "conc_nsu_admin"}, {"IDENTIFICADOR", "Aj_Identificador"},
                                           {"COD_MOTIVO", "Mot_Codigo"}});
    c.append(valor("Aj_Valor_Ajuste"));
    return c;
}

ModelColumn colunaData(const char* campo, const char* legenda) {
    ModelColumn c(QString::fromLatin1(campo), QString::fromUtf8(legenda), ColumnFormat::Date);
    c.pattern = QStringLiteral("dd/MM/yyyy");
    return c;
}

ModelColumn valorGrade(const char* campo, bool simbolo) {
    ModelColumn c(QString::fromLatin1(campo), QStringLiteral("Valor"), ColumnFormat::Custom);
    c.formatter = [simbolo](const QVariant& v) {
        if (nulo(v)) return QString();
        return (simbolo ? QStringLiteral("R$ ") : QString()) + fmt::money(v.toDouble());
    };
    return c;
}

ResultGrid* grade(QWidget* pai, const char* nome, const QList<ModelColumn>& cols) {
    auto* g = new ResultGrid(QString::fromLatin1(nome), QString::fromLatin1(nome) + QStringLiteral("Status"), pai);
    g->statusBar()->hide();
    g->model()->setColumns(cols);
    return g;
}

}  // namespace

frmArqExportados_Det::frmArqExportados_Det(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmArqExportados_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Arquivos Exportados"));

    auto caixa = [this](const char* nome) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setReadOnly(true);
        return t;
    };
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto* aba0 = new QWidget;
    auto* Frame1 = new QGroupBox(QStringLiteral("Dados do Arquivo"), aba0);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* gDados = new QGridLayout(Frame1);
    auto* periodo = new QGroupBox(QStringLiteral("Período do Movimento"), Frame1);
    auto* gPeriodo = new QGridLayout(periodo);
    int linha = 0, coluna = 0;
    for (const Caixa& c : kDados) {
        const bool doPeriodo = QByteArray(c.campo).startsWith("AExp_Data_Mov");
        QGridLayout* g = doPeriodo ? gPeriodo : gDados;
        const int l = doPeriodo ? 0 : linha;
        const int k = doPeriodo ? (QByteArray(c.campo).endsWith("Final") ? 2 : 0) : coluna;
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo)), l, k);
        g->addWidget(caixa(c.nome), l, k + 1);
        if (!doPeriodo) {
            // Interface, Sequencial and Status share the first row; then pairs.
            coluna += 2;
            if ((linha == 0 && coluna == 6) || (linha > 0 && coluna == 4)) { ++linha; coluna = 0; }
        }
    }
    gDados->addWidget(periodo, linha + 1, 0, 1, 6);
    auto* Frame2 = new QGroupBox(QStringLiteral("Resultados"), aba0);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* gRes = new QGridLayout(Frame2);
    gRes->addWidget(new QLabel(QStringLiteral("Enviado")), 0, 1);
    gRes->addWidget(new QLabel(QStringLiteral("Aceito")), 0, 2);
    gRes->addWidget(new QLabel(QStringLiteral("Diferença")), 0, 3);
    int r = 1;
    for (const Resultado& x : kResultados) {
        gRes->addWidget(new QLabel(QString::fromUtf8(x.rotulo)), r, 0);
        gRes->addWidget(caixa(x.enviado), r, 1);
        gRes->addWidget(caixa(x.aceito), r, 2);
        gRes->addWidget(caixa(x.diferenca), r, 3);
        ++r;
    }
    auto* l0 = new QVBoxLayout(aba0);
    l0->addWidget(Frame1);
    l0->addWidget(Frame2);
    SSTab1->addTab(aba0, QStringLiteral("Arquivo Exportado"));

    auto* aba1 = new QWidget;
    dgCons = grade(aba1, "dgCons",
                   {ModelColumn("Conc_NSU_Admin", "NSU Admin.", ColumnFormat::Text),
                    ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
                    ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text), colunaData("Conc_Data_Transacao", "Data Trans."),
                    ModelColumn("Numero_Parcela", "Parc."), valorGrade("ValorTotalTEF", true),
                    ModelColumn("Int_Numero_Lote_Ext", "ID Lote Externo", ColumnFormat::Text)});
    auto* cmdConsTransParc = inquiry::botao(*this, QStringLiteral("cmdConsTransParc"), QStringLiteral("Consultar"));
    auto* l1 = new QVBoxLayout(aba1);
    l1->addWidget(dgCons, 1);
    l1->addWidget(cmdConsTransParc, 0, Qt::AlignRight);
    SSTab1->addTab(aba1, QStringLiteral("Transações Exportadas"));

    auto* aba2 = new QWidget;
    dgConsAj = grade(aba2, "dgConsAj",
                     {ModelColumn("Aj_Numero_RV", "Número RV", ColumnFormat::Text),
                      ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
                      ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text), colunaData("Aj_Data_Ajuste", "Data Ajuste"),
                      ModelColumn("Aj_Identificador", "Identificador", ColumnFormat::Text),
                      valorGrade("Aj_Valor_Ajuste", false)});
    auto* cmdConsAjustes = inquiry::botao(*this, QStringLiteral("cmdConsAjustes"), QStringLiteral("Consultar"));
    auto* l2 = new QVBoxLayout(aba2);
    l2->addWidget(cmdConsAjustes, 0, Qt::AlignRight);
    l2->addWidget(dgConsAj, 1);
    SSTab1->addTab(aba2, QStringLiteral("Ajustes Exportados"));

    cmdExporta = inquiry::botao(*this, QStringLiteral("cmdExporta"), QStringLiteral("&Exportar"));
    auto* cmdDesfaz = inquiry::botao(*this, QStringLiteral("cmdDesfazFlagExportacao"), QStringLiteral("Desfazer"));
    auto* cmdSair = inquiry::botao(*this, QStringLiteral("cmdSair"), QStringLiteral("Sai&r"));
    auto* cmdAjuda = inquiry::botao(*this, QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdExporta);
    botoes->addWidget(cmdDesfaz);
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    botoes->addWidget(cmdAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(botoes);
    move(13, 13);

    base_ = new FormBase(*this);
    base_->setCarga([this] { carregar(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) { aba(i); });
    connect(cmdConsTransParc, &QPushButton::clicked, this, [this] { consultar(dgCons, "CNC_CONS_ARQUIVOS_EXP_TRANS "); });
    connect(cmdConsAjustes, &QPushButton::clicked, this, [this] { consultar(dgConsAj, "CNC_CONS_AJUSTES_EXP "); });
    connect(cmdExporta, &QPushButton::clicked, this, [this] { FormBase::operacao([this] { exportar(); }); });
    connect(cmdDesfaz, &QPushButton::clicked, this, [this] { FormBase::operacao([this] { desfazer(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmArqExportados_Det::mostrar(QWidget* parent) {
    frmArqExportados_Det detalhe(parent);
    try {
        FormBase::mostrarModal(detalhe);
    } catch (const AppError& e) {
        if (e.number == FormBase::kErroFechadaNaCarga && detalhe.erroCarga_) std::rethrow_exception(detalhe.erroCarga_);
        throw;
    }
}

void frmArqExportados_Det::carregar() {
    const inquiry::ChaveArqExportado chave = inquiry::ChaveArqExportado::consumir();
    // The load has no box of its own: its failure closes the window and reaches the opener.
    try {
        const odbc::Recordset rs = database::onData(database::callText(
            QStringLiteral("CNC_CONS_AEXP"), {database::Arg::text(chave.nome), database::Arg::number(chave.sequencial)}));
        if (!rs.isOpen() || rs.recordCount() == 0) {
            base_->fechar();
            return;
        }
        auto texto = [this](const char* nome, const QString& t) { findChild<QLineEdit*>(QString::fromLatin1(nome))->setText(t); };
        for (const Caixa& c : kDados) texto(c.nome, inquiry::textoChave(rs.value(QString::fromLatin1(c.campo))));
        for (const Resultado& x : kResultados) {
            const QVariant enviado = rs.value(QString::fromLatin1(x.campoEnviado));
            const QVariant aceito = rs.value(QString::fromLatin1(x.campoAceito));
            if (x.valor) {
                texto(x.enviado, nulo(enviado) ? QString() : moeda(enviado.toDouble()));
                texto(x.aceito, nulo(aceito) ? QString() : moeda(aceito.toDouble()));
                // Exact amounts, and zero when either side is missing.
                const qint64 dif = nulo(enviado) || nulo(aceito)
                                       ? 0
                                       : std::llround(enviado.toDouble() * 100) - std::llround(aceito.toDouble() * 100);
                texto(x.diferenca, moeda(double(dif) / 100.0));
            } else {
                texto(x.enviado, inquiry::textoChave(enviado));
                texto(x.aceito, inquiry::textoChave(aceito));
                texto(x.diferenca, QString::number(enviado.toLongLong() - aceito.toLongLong()));
            }
        }
        SSTab1->setCurrentIndex(0);
        aba(0);
    } catch (...) {
        erroCarga_ = std::current_exception();
        base_->fechar();
    }
}

void frmArqExportados_Det::aba(int indice) { cmdExporta->setEnabled(indice != 0); }

void frmArqExportados_Det::consultar(ResultGrid* g, const char* procedimento) {
    FormBase::operacao([&] {
        const QString interface = findChild<QLineEdit*>(QStringLiteral("txtInterface"))->text();
        const QString seq = findChild<QLineEdit*>(QStringLiteral("txtSequencial"))->text();
        g->setRecordset(database::onData(database::callText(
            QString::fromLatin1(procedimento).trimmed(),
            {database::Arg::text(interface), database::Arg::number(seq.toLongLong())})));
    });
}

void frmArqExportados_Det::exportar() {
    const int indice = SSTab1->currentIndex();
    if (indice == 0) return;
    ResultGrid* g = indice == 1 ? dgCons : dgConsAj;
    const odbc::Recordset rs = g->recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || g->currentRow() < 0) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    frm_Exportacao::mostrar(indice == 1 ? QStringLiteral("Exportação - Transações Exportadas")
                                        : QStringLiteral("Exportação - Ajustes Exportados"),
                            this);
    const QString caminho = globals::gsArquivoExportacao;
    if (caminho.trimmed().isEmpty()) return;
    ListExport::Options o;
    o.columns = indice == 1 ? colunasTransacoes() : colunasAjustes();
    o.logCode = 601005;
    o.what = indice == 1 ? QStringLiteral("Exportação de Transações/Parcelas Exportadas")
                         : QStringLiteral("Exportação de Ajustes Exportados");
    ListExport::exportList(caminho, rs, o);
}

void frmArqExportados_Det::desfazer() {
    if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, 4110)) {
        ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à desfazer o status de exportação dos registros!"),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    // The boxes keep the values of the load; the window remembers its own undo.
    if (desfeito_ || !findChild<QLineEdit*>(QStringLiteral("txtUsuDesfezExp"))->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Não é possível desfazer mais de uma vez uma exportação!"),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
        return;
    }
    const QString pergunta =
        QStringLiteral("Desfazer a exportação fará com que todos os ajustes, transações e parcelas desta exportação "
                       "estejam aptas a serem exportadas novamente!\r\n\r\nDeseja realmente desfazer a exportação?");
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) != ui::vbYes) return;
    const QString interface = findChild<QLineEdit*>(QStringLiteral("txtInterface"))->text();
    const QString seq = findChild<QLineEdit*>(QStringLiteral("txtSequencial"))->text();
    database::shared().ExecutarSQL(
        database::callText(QStringLiteral("SP_CNC_DESFAZ_FLAG_EXP"),
                           {database::Arg::text(interface), database::Arg::number(seq.toLongLong()),
                            database::Arg::text(globals::gsUsuario)}),
        database::connection());
    desfeito_ = true;
}
