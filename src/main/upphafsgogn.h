#pragma once
// Data start-up fetches from the server: the ÍST 120 classes and the start-up texts.

// Loads the ÍST 120 classes (request 472) into gIst120Safn.
void SaekjaIst120();
// Reads the start-up texts (request 204); nothing uses them after the read.
void SaekjaUpphafstexta();
