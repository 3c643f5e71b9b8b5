// The filter graph's coefficient tables, 100 rows of {a without resonance,
// a with resonance, all-pass b} for the graph's 31,250 Hz evaluation rate.
// The rows are generated: tools/filtercoef/make_filter_coef_tables.py says
// how, and FilterCoefTBL.cpp carries its output.
#pragma once

// The filter as it plays (rows 0..99 of the cutoff map).
extern const float FilterCoefTBLRealWave[100][3];
// The top cutoffs with the resonance switch off; row 99 is the open filter.
extern const float FilterCoefTBLResoOffWave[100][3];
