// A library folder without sources yet.
