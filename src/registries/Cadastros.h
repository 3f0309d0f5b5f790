#pragma once
// The registry windows: each a thin class over the registry mechanism, given its definition.
#include "forms_registry/RegistryMaintenance.h"
#include "forms_registry/RegistrySearch.h"
#include "session/Visibilidade.h"

namespace registries {
// A write as a user other than "Admin" makes it, through the one routine of a write's reach
// (alcance::gravar): in one transaction on the write's base, 'confere' (which reads what the base
// holds now and throws Recusa for what is not his), the write, then the check 'confere'
// answered, if any (the same for what the write left; a Recusa undoes the write). "Admin"
// writes alone. 'confere' reads what it holds through the write's Conferencia.
using Conferencia = std::function<std::function<void()>(RegistryMaintenance&, alcance::Conferencia&)>;
Chamada gravacaoDoUsuario(Chamada escrita, Conferencia confere);
const RegistryDefinition& defAcquirer();
const RegistryDefinition& defProduto();
const RegistryDefinition& defTipoAjuste();
const RegistryDefinition& defTipoLoja();
const RegistryDefinition& defTipoOperacao();
const RegistryDefinition& defMotivosAjustes();
const RegistryDefinition& defProdAdmin();
const RegistryDefinition& defAdminExterna();
const RegistryDefinition& defAdministradora();
// The print query of the administrators a user's rule sees; empty for
// "Admin" (the template's own).
QString sqlImpressaoAdministradoras(const visibilidade::Regra& regra);

// The administrator data combo ("dcAdmin") of the registries whose rows belong to an
// administrator: filled by FC_Preenche_Administradoras, checked by FC_Valida_Administradora
// (false: refused, the user told); and the list filter by it.
Campo comboAdministradora();
bool validaAdministradora(QWidget& janela);
Filtro filtroAdministradora();

// The print query of the adjustment reasons for a user.
QString sqlImpressaoMotivos(const visibilidade::Regra& regra);
const RegistryDefinition& defFeriado();
const RegistryDefinition& defOrigemArq();
// The origin's last sequence reads as a whole number; the executable's path ends with its name
// (letter case aside), a path shorter than the name does not.
bool sequencialNumerico(const QString& texto);
bool pathTerminaComExecutavel(const QString& path, const QString& executavel);
const RegistryDefinition& defJanelaProcessamento();
const RegistryDefinition& defFechamentoCont();
// The leading number of a masked field's text as a whole number ("03/2005" is 3, "  /    " is
// 0); one beyond an int, which the masks cannot hold, reads as none (0).
int valorInicial(const QString& texto);
// The closing's month field left: rewritten as "MM/YYYY" unless it reads as 0; the refusal's
// text ("Ano Inválido.", "Mês Inválido.") or empty.
QString checaMesAno(QString& texto);
// The save of a month's closing version ("MM/YYYY"; the statuses as list indexes, -1 for none).
QString gravacaoFechamento(const QString& mesAno, qint32 sequencial, const QString& status, const QString& statusProc,
                           const QString& usuario);
const RegistryDefinition& defLojas();
const RegistryDefinition& defAluguelPOS();
// The print query of the stores a user's rule sees; empty for "Admin".
QString sqlImpressaoLojas(const visibilidade::Regra& regra);
// The print query of the POS rental contracts a user's rule sees.
QString sqlImpressaoAluguelPOS(const visibilidade::Regra& regra);
// The per-user texts of the POS rental contracts: the read of one contract, and the rows of the
// list or the export restricted to the user's stores (his rule's) and to the parts given.
QString leituraAluguelPOSPorUsuario(const QString& admin, const QString& loja, const QString& contrato,
                                    const QString& usuario, const visibilidade::Regra& regra);
QString consultaAluguelPOSPorUsuario(const QString& admin, const QString& loja, const QString& contrato,
                                     bool comContrato, const QString& usuario, const visibilidade::Regra& regra);

// Store types and operation types are one registry twice: what tells them apart.
struct TipoCadastro {
    QString form1, legenda1, form2, legenda2, menu;
    qint32 opcao = 0;
    QString chave, nomeRotulo, rotulo;
    QString colunaCodigo, colunaNome, colunaDescricao;
    QString grade, controleDados, legendaColuna;
    QString faltaNome, nomeRepetido;
    QString leitura, escrita;   // "CNC_CONS_TPLOJ", "SP_CNC_TIPO_LOJA"
    QString modelo, tituloRelatorio;
    qint32 codigoLog = 0;
};
RegistryDefinition definicaoTipo(const TipoCadastro& t);

// The list's own class for a registry's definition.
template <class Lista>
std::function<RegistrySearch*(RegistryMaintenance&)> fabricaLista() {
    return [](RegistryMaintenance& dono) { return new Lista(dono); };
}
}  // namespace registries

class frm_Cad_Acquirer_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Acquirer_1(QWidget* parent = nullptr);
};
class frm_Cad_Acquirer_2 : public RegistrySearch {
public:
    explicit frm_Cad_Acquirer_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Prod_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Prod_1(QWidget* parent = nullptr);
};
class frm_Cad_Prod_2 : public RegistrySearch {
public:
    explicit frm_Cad_Prod_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Tipo_Ajuste_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Tipo_Ajuste_1(QWidget* parent = nullptr);
};
class frm_Cad_Tipo_ajuste_2 : public RegistrySearch {
public:
    explicit frm_Cad_Tipo_ajuste_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_TL_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_TL_1(QWidget* parent = nullptr);
};
class frm_Cad_TL_2 : public RegistrySearch {
public:
    explicit frm_Cad_TL_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_TO_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_TO_1(QWidget* parent = nullptr);
};
class frm_Cad_TO_2 : public RegistrySearch {
public:
    explicit frm_Cad_TO_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Motivos_Ajustes_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Motivos_Ajustes_1(QWidget* parent = nullptr);
};
class frm_Cad_Motivos_Ajustes_2 : public RegistrySearch {
public:
    explicit frm_Cad_Motivos_Ajustes_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Prod_Admin_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Prod_Admin_1(QWidget* parent = nullptr);
};
class frm_Cad_Prod_Admin_2 : public RegistrySearch {
public:
    explicit frm_Cad_Prod_Admin_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Admin_Externa_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Admin_Externa_1(QWidget* parent = nullptr);
};
class frm_Cad_Admin_Externa_2 : public RegistrySearch {
public:
    explicit frm_Cad_Admin_Externa_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Adm_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Adm_1(QWidget* parent = nullptr);
};
class frm_Cad_Adm_2 : public RegistrySearch {
public:
    explicit frm_Cad_Adm_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
class frm_Cad_Feriado_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Feriado_1(QWidget* parent = nullptr);
};
class frm_Cad_Feriado_2 : public RegistrySearch {
public:
    explicit frm_Cad_Feriado_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_OrigemArq_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_OrigemArq_1(QWidget* parent = nullptr);
};
class frm_Cad_OrigemArq_2 : public RegistrySearch {
public:
    explicit frm_Cad_OrigemArq_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_JanelaProcessamento_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_JanelaProcessamento_1(QWidget* parent = nullptr);
};
class frm_Cad_JanelaProcessamento_2 : public RegistrySearch {
public:
    explicit frm_Cad_JanelaProcessamento_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_FechamentoCont_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_FechamentoCont_1(QWidget* parent = nullptr);
};
class frm_Cad_FechamentoCont_2 : public RegistrySearch {
public:
    explicit frm_Cad_FechamentoCont_2(RegistryMaintenance& dono);
};
class frm_Cad_Lojas_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Lojas_1(QWidget* parent = nullptr);
};
class frm_Cad_Lojas_2 : public RegistrySearch {
public:
    explicit frm_Cad_Lojas_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
class frm_Cad_Aluguel_POS_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Aluguel_POS_1(QWidget* parent = nullptr);
};
class frm_Cad_Aluguel_POS_2 : public RegistrySearch {
public:
    explicit frm_Cad_Aluguel_POS_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
