#include "processing/frmAjustaFila.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Alcance.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "platform/core/AppError.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>

using database::Arg;

QString frmAjustaFila::comando(qint16 atual, qint16 nova, qint64 sequencial) {
    return database::callText(QStringLiteral("SP_FILA_TROCA_PRIORIDADE"),
                              {Arg::number(atual), Arg::number(nova), Arg::number(sequencial)},
                              {QStringLiteral(" "), QStringLiteral(" , ")});
}

bool frmAjustaFila::mostrar(const Entrada& entrada, QWidget* parent) {
    frmAjustaFila w(entrada, parent);
    FormHelper::mostrarModal(w);
    return w.alterado_;
}

frmAjustaFila::frmAjustaFila(const Entrada& entrada, QWidget* parent) : QWidget(parent, Qt::Dialog), entrada_(entrada) {
    setObjectName(QStringLiteral("frmAjustaFila"));
    setWindowTitle(QStringLiteral("Alterar Ordem - Fila de Processamento"));
    using namespace forms::layout;
    Column {
        Form { Label("Label1", "Nome:"), Label("lblNomeArquivo", entrada.arquivo),
               Label("Label2", "Origem:"), Label("lblNomeOrigem", entrada.origem),
               Label("Label3", "Ordem:"), Edit("txtOrdem").chars(8).bind(txtOrdem) },
        Row { st, Button("cmdSalvar", "&Salvar").isDefault().onClicked([this] { FormHelper::operacao([this] { salvar(); }); }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    txtOrdem->setText(QString::number(entrada.intPosicao_Atual));

    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
    base_->setCarga([this] { forms::posicionar(*this, 200); });
}

void frmAjustaFila::salvar() {
    bool ok = false;
    const qint16 nova = txtOrdem->text().trimmed().toShort(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmAjustaFila"), QStringLiteral("Type mismatch"));
    if (nova <= 1) {
        ui::MsgBox(QStringLiteral("A nova posição deve ser um número maior que 1"));
        return;
    }
    if (nova != entrada_.intPosicao_Atual) {
        // The file and every file the move shifts are held and must be his: a user reorders among
        // his own files.
        const qint16 de = qMin(entrada_.intPosicao_Atual, nova), ate = qMax(entrada_.intPosicao_Atual, nova);
        const bool gravou = alcance::gravarOuRecusar(
            database::Base::Dados, QStringLiteral("A ordem não foi alterada."),
            [&](alcance::Conferencia& c) -> alcance::Depois {
                c.linhas(c.travarDono(QStringLiteral("CNC_FILA_PROCESSAMENTO"),
                                      QStringLiteral("WHERE Fila_Sequencial = %1 OR Fila_Ordem BETWEEN %2 AND %3")
                                          .arg(entrada_.lngSequencial)
                                          .arg(de)
                                          .arg(ate)));
                return {};
            },
            [&] {
                database::onData(database::Envio::noAlcance(comando(entrada_.intPosicao_Atual, nova, entrada_.lngSequencial)));
                return true;
            });
        if (!gravou) return;
        alterado_ = true;
        ui::MsgBox(QStringLiteral("O Registro foi alterado com sucesso!"), ui::vbInformation, QStringLiteral("Aviso!"));
    }
    close();
}
