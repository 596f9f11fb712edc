#pragma once

// Fills the program's action registry with every action class and kind, once. Called explicitly before
// anything reads the registry: by main, the examples writer, the benchmarks and the tests that use real actions.
void RegisterAllActions();
