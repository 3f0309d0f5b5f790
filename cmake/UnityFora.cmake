# The sources that compile alone in a unity build (ZEL_UNITY): each defines, in its anonymous
# namespace or as a file's static, a name another source of its batch defines too, or reads
# a macro another leaves defined.
set(ZEL_FORA_DA_UNITY
  src/adjustments/frmAjustes2.cpp
  src/management/frmVisaoControleFluxo.cpp
  src/management/frmVisaoControleFluxoParcelas.cpp
  src/management/frmVisaoRecebiveisAOfertar.cpp
  src/management/frmVisaoSaldoRecVendas.cpp
  src/management/frmVisaoTotalizada.cpp
  src/platform/odbc/RecordsetModel.cpp
  src/platform/ui/MsgBox.cpp
  src/processing/frmArqProc.cpp
  src/processing/frmDescarte_Det.cpp
  src/processing/frmMonitorExp.cpp
  src/receivables/frmPrevRec.cpp
  src/receivables/frmRecConsGrid.cpp
  src/receivables/frmRec_Det.cpp
  src/receivables/frmRecebimentos.cpp
  src/receivables/frmSaldoEmAberto.cpp
  src/receivables/frm_Cad_Proposta_1.cpp
  src/receivables/frm_Cad_Proposta_2.cpp
  src/reconciliation/ConcilManual.cpp
  src/reconciliation/ConciliacaoItens.cpp
  src/reconciliation/EstatisticaConcilManual.cpp
  src/reconciliation/ExportacaoTransacoes.cpp
  src/reconciliation/frmConcilConsLote.cpp
  src/reconciliation/frmConcilConsLoteGrid.cpp
  src/reconciliation/frmConcilManualCons.cpp
  src/reconciliation/frmConcilManualRec.cpp
  src/reconciliation/frmConcilMassaRec.cpp
  src/reconciliation/frmConcil_Det.cpp
  src/reconciliation/frmConsConcilManual.cpp
  src/reconciliation/frmLote_Det.cpp
  src/reconciliation/frmParcDet.cpp
  src/registries/accounting/frm_Cad_DCon_1.cpp
  src/registries/administrators/AdminExterna.cpp
  src/registries/administrators/Administradora.cpp
  src/registries/administrators/AluguelPOS.cpp
  src/registries/administrators/CodOrigem.cpp
  src/registries/administrators/Lojas.cpp
  src/registries/administrators/ProdAdmin.cpp
  src/registries/files/OrigemArq.cpp
  src/registries/files/frm_Cad_JanelaExport_1.cpp
  src/reports/relatorios/Relatorio4627.cpp
  src/reports/relatorios/Relatorio4628.cpp
  src/reports/relatorios/Relatorio4632.cpp
  src/reports/relatorios/Relatorio4634.cpp
  src/security/cdaPerfil.cpp
  src/security/cdaUsuario.cpp
  src/security/cnePerfil.cpp
  src/security/cneUsuario.cpp
  src/security_admin/Usuarios.cpp
  src/shell/frmLogin.cpp
  src/shell/frmSelLojas.cpp
  tests/app/test_documentos.cpp
  tests/app/test_exportacoes.cpp
  tests/data_access/test_funcsql.cpp
  tests/db/test_registro_alterado.cpp
  tests/forms/test_controle.cpp
  tests/forms/test_formhelper.cpp
  tests/forms/test_layout.cpp
  tests/forms/test_tab_focus.cpp
  tests/forms/test_tick_grid.cpp
  tests/forms/test_tick_list_form.cpp
  tests/management/test_log_comandos.cpp
  tests/management/test_posicao_textos.cpp
  tests/management/test_recebiveis_textos.cpp
  tests/management/test_saldo_textos.cpp
  tests/management/test_totalizada_textos.cpp
  tests/platform/test_format.cpp
  tests/platform/test_recordset_model.cpp
  tests/processing/test_limpeza.cpp
  tests/processing/test_linha_escolhida.cpp
  tests/processing/test_log_descartes.cpp
  tests/processing/test_monitor.cpp
  tests/receivables/test_prev_rec_loja.cpp
  tests/receivables/test_prev_rec_loja_textos.cpp
  tests/receivables/test_prev_rec_textos.cpp
  tests/receivables/test_prev_rec_trans_textos.cpp
  tests/receivables/test_relatorio_propostas.cpp
  tests/receivables/test_visibilidade_fechada.cpp
  tests/reconciliation/test_concil_itens_alterados.cpp
  tests/reconciliation/test_concil_manual_motor.cpp
  tests/reconciliation/test_concil_massa2.cpp
  tests/reconciliation/test_concil_releitura.cpp
  tests/reconciliation/test_consultas_concil_manual_textos.cpp
  tests/reconciliation/test_exportacao_transacoes.cpp
  tests/registries/test_impressao_pg.cpp
  tests/registries/test_listas_do_usuario_pg.cpp
  tests/registries/test_unicos_pg.cpp
  tests/reports/test_transacoes_sql.cpp
  tests/robot/test_cerca.cpp
  tests/robot/test_robot.cpp
  tests/robot/test_somente_leitura.cpp
  tests/robot/test_tipos.cpp
  tests/security/test_cneSeguranca_textos.cpp
  tests/session/test_onde.cpp
)

# zel_fora_da_unity(<folder>): marks those of the list under <folder> (src or tests), from the
# folder whose targets compile them (a source's properties are its folder's).
function(zel_fora_da_unity pasta)
  set(fontes ${ZEL_FORA_DA_UNITY})
  list(FILTER fontes INCLUDE REGEX "^${pasta}/")
  list(TRANSFORM fontes PREPEND ${CMAKE_SOURCE_DIR}/)
  if(fontes)
    set_source_files_properties(${fontes} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
