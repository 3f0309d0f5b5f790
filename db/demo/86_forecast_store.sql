-- The store view of the forecast reads the generated movement as it is: lines with and
-- without an RV, store and administrator values that agree, differ by cents and by more
-- than a real, sales reconciled and pending. Its list checks itself like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT 9704, NULL, 'Listagem da Previsão de Recebimentos - Visão Loja', 'frmPrecLojaConsGrid', ' '
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper('frmPrecLojaConsGrid'))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = 9704);
