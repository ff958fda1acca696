import { describe, expect, it } from "vitest";
import { addressWithoutBling, readBlingCallback } from "./bling-callback";
import { BLING_TEXTS as T } from "./integrations-texts";

describe("the Bling result in the address", () => {
  it.each([
    ["ok", { notice: "Bling conectado" }],
    ["erro", { error: T.callback.erro }],
    ["cancelado", { error: "A conexão com o Bling foi cancelada antes de autorizar." }],
    ["outra", null],
    [null, null],
  ])("%j", (value, expected) => {
    expect(readBlingCallback(value)).toEqual(expected);
  });

  it("is taken out of the address, the tab and the anchor kept", () => {
    expect(addressWithoutBling("http://127.0.0.1:3000/settings/?tab=integracoes&bling=ok#x")).toBe("/settings/?tab=integracoes#x");
    expect(addressWithoutBling("http://127.0.0.1:3000/settings?bling=erro")).toBe("/settings");
  });
});
