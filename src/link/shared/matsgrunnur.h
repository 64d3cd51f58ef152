#pragma once
// Back to the register database after a confirmation, a delivery or a send-on.

// The server selects the register database (109 "0"), gGagnagrunnur is 0 and the main
// window's database panel says "Matsgrunnur". checked: the switch whose refusal ends
// the program (SkiptaUmGrunn); unchecked, the request is sent and its answer left,
// as after a confirmation that did not go through.
void SkiptaIMatsgrunn(bool checked = true);
