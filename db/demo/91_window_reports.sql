-- The circularization letter prints the administrator's phone by its digit pattern: GAMA DEBITO
-- keeps its phone as ten digits, and KAPPA FROTA has no address in its registry row.
UPDATE cnc_administradora SET adm_Telefone = '2130030303', adm_Fax = '2130030304' WHERE Adm_Codigo_Admin = '03';
UPDATE cnc_administradora SET Adm_Rua = NULL, Adm_Complemento = NULL, adm_Fax = NULL WHERE Adm_Codigo_Admin = '07';
