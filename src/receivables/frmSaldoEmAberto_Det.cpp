#include "receivables/frmSaldoEmAberto_Det.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"
#include "shell/FormBase.h"
#include "shell/InquiryWindow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

struct Caixa {
    const char* rotulo;
    const char* nome;
    const char* campo;
    bool moeda;
};
// In the order the load fills them.
const Caixa kCaixas[] = {
    {"Administradora:", "txtAdmin", "Adm_Nome_Administradora", false},
    {"Loja:", "txtLoja", "LOJ_NOME_LOJA", false},
    {"Banco:", "txtBanco", "PRec_Banco", false},
    {"Agência:", "txtAgencia", "PRec_Agencia", false},
    {"Conta Corrente:", "txtContaCorrente", "PRec_Conta_Corrente", false},
    {"Ordem de Crédito:", "txtOrdemCredito", "Sld_Ordem_Credito", false},
    {"Data Pagto.:", "txtDataPag", "PRec_Data_Pag", false},
    {"Data do RV:", "txtDataRO", "PRec_Data_RO", false},
    {"Número RV:", "txtNumeroRO", "PRec_Numero_RO", false},
    {"Nº Estabelecimento:", "txtNumEstab", "Sld_Cod_Estabelecimento", false},
    {"Parcela:", "txtNumeroParcela", "Sld_Numero_Parcela", false},
    {"Valor Bruto:", "txtValorBruto", "PRec_Valor_Bruto", true},
    {"Valor Taxa:", "txtValorComissao", "PRec_Valor_Comissao", true},
    {"Valor Serv.:", "txtValorEncargos", "PRec_Valor_Encargos", true},
    {"Valor Líquido:", "txtValorLiquido", "PRec_Valor_Liquido", true},
};

using database::Arg;

const QString kSeparador = QStringLiteral("         , ");

// A quoted argument; a date keeps only its date part.
Arg quotado(const QString& v, bool data) {
    if (data) {
        const QDate d = QDate::fromString(v.left(10), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) return Arg::date(d);
    }
    return Arg::text(v);
}

// A bare argument, written after a blank: an empty value goes as NULL, one that is not a plain
// number quoted.
Arg nu(const QString& v) {
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    if (v.isEmpty()) return Arg::null().after(kSeparador + u' ');
    if (numero.match(v).hasMatch()) return Arg::raw(v).after(kSeparador + u' ');
    return Arg::text(v);
}

}  // namespace

frmSaldoEmAberto_Det::frmSaldoEmAberto_Det(const inquiry::ChaveSaldo& chave, QWidget* parent)
    : QDialog(parent), chave_(chave) {
    setObjectName(QStringLiteral("frmSaldoEmAberto_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Detalhe do Saldo da Administradora"));
    auto* dados = new QGroupBox(this);
    auto* valores = new QGroupBox(this);
    auto* fDados = new QFormLayout(dados);
    auto* fValores = new QFormLayout(valores);
    for (const Caixa& c : kCaixas) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(c.nome));
        t->setReadOnly(true);
        (c.moeda ? fValores : fDados)->addRow(QString::fromUtf8(c.rotulo), t);
    }
    auto* txtTipo = new QLineEdit(this);
    txtTipo->setObjectName(QStringLiteral("txtTipo"));
    txtTipo->setReadOnly(true);
    fValores->addRow(QStringLiteral("Tipo:"), txtTipo);
    auto* cmdSair = inquiry::botao(*this, QStringLiteral("cmdSair"), QStringLiteral("Sai&r"));
    auto* cmdAjuda = inquiry::botao(*this, QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"));
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    botoes->addWidget(cmdAjuda);
    auto* layout = new QVBoxLayout(this);
    auto* caixas = new QHBoxLayout;
    caixas->addWidget(dados);
    caixas->addWidget(valores);
    layout->addLayout(caixas);
    layout->addLayout(botoes);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);   // Esc closes too
    move(13, 13);

    base_ = new FormBase(*this);
    base_->setCarga([this] { carregar(); });
}

QString frmSaldoEmAberto_Det::comando(const inquiry::ChaveSaldo& k) {
    return database::callText(QStringLiteral("CNC_SALDO_ADMIN_CON"),
                              {Arg::text(k.admin), quotado(k.numeroRO, false), quotado(k.dataRO, true), nu(k.loja),
                               quotado(k.dataPag, true), nu(k.parcela), nu(k.ordemCredito)},
                              {QStringLiteral(" "), kSeparador});
}

QString frmSaldoEmAberto_Det::textoTipo(const QVariant& tipo) {
    if (!tipo.isValid() || tipo.isNull()) return QStringLiteral("(Tipo Indefinido)");
    switch (tipo.toInt()) {
        case 1: return QStringLiteral("A emitir");
        case 2: return QStringLiteral("Trânsito Papel");
        case 3: return QStringLiteral("Pendente (somente para débito)");
        case 7: return QStringLiteral("Trânsito em Fita");
        default: return QStringLiteral("(Tipo Indefinido)");
    }
}

void frmSaldoEmAberto_Det::carregar() {
    // A failure shows the general box and the window shows with what was filled so far.
    FormBase::operacao([this] {
        const odbc::Recordset rs = database::onData(comando(chave_));
        if (!rs.isOpen() || rs.recordCount() == 0) {
            ui::MsgBox(QStringLiteral("RV não encontrado!"), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
            base_->fechar();
            return;
        }
        for (const Caixa& c : kCaixas) {
            const QVariant v = rs.value(QString::fromLatin1(c.campo));
            if (!v.isValid() || v.isNull()) continue;
            findChild<QLineEdit*>(QString::fromLatin1(c.nome))
                ->setText(c.moeda ? QStringLiteral("R$ ") + fmt::money(v.toDouble()) : inquiry::textoChave(v));
        }
        findChild<QLineEdit*>(QStringLiteral("txtTipo"))->setText(textoTipo(rs.value(QStringLiteral("Sld_Tipo"))));
    });
}
