#pragma once
#include <optional>
// The export schedule: an export type, its stores, the administrators linked to it and the
// periods make one schedule row with the export program's argument text; the rows are listed,
// deleted and moved to the top. No program is started here.
#include <QWidget>

class DateBox;
class FormHelper;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class ResultGrid;

class frm_Cad_JanelaExport_1 : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_JanelaExport_1(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar();
    void LimparAgendamento();
    void validarTipo();
    void escolherLojas();
    void sairDaLoja();
    void agendar();
    void excluir();
    void posicionarNoTopo();
    QString sequenciaEscolhida(const QString& recusa);
    void aplicarLancamento();
    int tipoEscolhido() const;   // the type's code, 0 when none
    std::optional<QString> lojasDoUsuario(const QString& lojas) const;

    QComboBox* cboExportacao = nullptr;
    QComboBox* dcEmpresa = nullptr;
    QTreeWidget* lstAdministradora = nullptr;
    QLabel* lblPeriodo = nullptr;
    DateBox* dtpInicial = nullptr;
    DateBox* dtpFinal = nullptr;
    QCheckBox* chkDataMovimento = nullptr;
    DateBox* dtpMovimentoInicial = nullptr;
    DateBox* dtpMovimentoFinal = nullptr;
    QCheckBox* chkAltDataLancamento = nullptr;
    DateBox* dtpDataLancamento = nullptr;
    ResultGrid* dgJanelaExp = nullptr;
    FormHelper* base_ = nullptr;

    QString sNomeExportador;
    // The stores chosen in the store dialog and their count; the window's own choice.
    QString listaLojas_;
    qint32 qtdListaLojas_ = 0;
    QString legendaLojas_;   // what the store box shows for them
    int tipoLido_ = 0;   // the type whose administrators the list holds
};
