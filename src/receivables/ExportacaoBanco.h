#pragma once
// The bank export of the proposals: its dialog (bank, agency, account and the file), the
// selection of the items from the inquiry's filters as they stand, and the run that writes the
// bank file (receivables/ArquivoBanco.h).
#include "receivables/ArquivoBanco.h"
#include "session/Envio.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "session/Restricao.h"
#include <QDialog>
#include <optional>

class FormHelper;
class QLineEdit;

// "Exportação com dados de Banco": four empty boxes at every opening; what the user typed,
// as typed, once he chose "&Exportar"; nothing when he cancelled or closed it.
class frm_ExportacaoBanco : public QDialog {
    Q_OBJECT
public:
    struct Resposta {
        propostas::DadosBanco dados;
        QString caminho;
    };
    explicit frm_ExportacaoBanco(QWidget* parent = nullptr);
    static std::optional<Resposta> escolher(const QString& legenda, QWidget* parent);

private:
    void procurar();
    FormHelper* base_;
    QLineEdit* TextBanco;
    QLineEdit* textAgencia;
    QLineEdit* textConta;
    QLineEdit* txtPathSaida;
    std::optional<Resposta> resposta_;
};

namespace propostas {

// The SELECT of the items for the filters and the state letter, on the base 'conn' names: the
// SQL Server collation only there, Oracle's dates through TO_DATE; ordered by proposal and item,
// so that each proposal has one header. Only the items the user may see: the chosen store and
// administrator narrow his rule, a store typed that is not a number selects nothing: written
// around 'restricao' (restricaoBanco).
visibilidade::Selecao selecaoBanco(const frm_Cad_Proposta_2::Filtros& f, const QString& letra,
                                   const visibilidade::Restricao& restricao, const QString& conn);
// The rule's restriction that selection holds.
visibilidade::Restricao restricaoBanco(const frm_Cad_Proposta_2::Filtros& f, const visibilidade::Regra& regra);

// Selects the items and writes the file at 'caminho', under the hourglass and with statements
// kept out of the command log; "Não Existe Registro para ser Exportado!" without items (no file),
// the file errors' messages, or "Exportação concluída!". True when the file was written.
bool exportaParaBanco(const QString& caminho, const DadosBanco& dados, const database::Envio& selecao);

}  // namespace propostas
