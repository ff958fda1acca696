import { describe, expect, it } from "vitest";
import type { Product } from "@/shared/records";
import { movementLine } from "./activity-rules";
import { TRACKING_ACTION_TEXTS } from "./form-texts";
import { marginLine, trackingActions, trackingDialogMessage } from "./tracking-rules";

type Tracked = Pick<Product, "type" | "trackingType" | "stock">;
const goods = (over: Partial<Tracked>): Tracked => ({ type: "product", trackingType: "aggregate", stock: 0, ...over });

describe("tracking actions", () => {
  it.each<[string, Tracked, [string, boolean][]]>([
    ["aggregate at stock 0", goods({ stock: 0 }), [["toSerialized", false], ["toNone", false]]],
    ["aggregate at stock 0.5 cannot stop counting", goods({ stock: 0.5 }), [["toSerialized", false], ["toNone", true]]],
    ["aggregate below zero cannot stop counting", goods({ stock: -1 }), [["toSerialized", false], ["toNone", true]]],
    ["serialized", goods({ trackingType: "serialized", stock: 3 }), [["toAggregate", false]]],
    ["untracked", goods({ trackingType: "none" }), [["startTracking", false]]],
    ["a service has none", goods({ type: "service" }), []],
  ])("%s", (_name, product, expected) => {
    expect(trackingActions(product).map((action) => [action.kind, action.disabled])).toEqual(expected);
  });

  it.each<[number, string]>([
    [3, TRACKING_ACTION_TEXTS.toSerialized.withStock("3")],
    [0, TRACKING_ACTION_TEXTS.toSerialized.withoutStock],
  ])("the conversion to units at stock %s says what it creates", (stock, message) => {
    expect(trackingDialogMessage("toSerialized", goods({ stock }))).toBe(message);
  });
});

describe("margin line", () => {
  it.each<[number, number | null | undefined, string, string]>([
    [15, 10, "50,0%", "R$\u00a05,00"],
    [10, 3, "233,3%", "R$\u00a07,00"],
    [10, 0, "—", "R$\u00a010,00"],
    [10, null, "—", "R$\u00a010,00"],
    [0.3, 0.1, "200,0%", "R$\u00a00,20"],
  ])("price %s, cost %s", (price, cost, margin, profit) => expect(marginLine({ price, cost })).toEqual({ margin, profit }));
});

describe("activity line", () => {
  it.each<[string, Parameters<typeof movementLine>[0], string]>([
    ["an entry of 3", { type: "entrada", quantity: 3 }, "+3 UN"],
    ["an adjustment of minus 3", { type: "ajuste", quantity: -3 }, "-3 UN"],
    ["an adjustment up", { type: "ajuste", quantity: 2 }, "+2 UN"],
    ["an exit", { type: "saida", quantity: 1.5, reason: "Venda" }, "-1,5 UN · Venda"],
    ["an exit recorded negative", { type: "saida", quantity: -2 }, "-2 UN"],
  ])("%s", (_name, movement, line) => expect(movementLine(movement, "UN")).toBe(line));
});
