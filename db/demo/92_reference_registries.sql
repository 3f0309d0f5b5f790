-- The assignment simulation's days (entry 46), as the simulation's demo uses them.
UPDATE cnc_configuracao SET Valor_Config = '5' WHERE Tipo_Config = 46;
