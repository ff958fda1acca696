import { describe, expect, it } from "vitest";
import { barPercents, compareDelta, formatPercent } from "./rules";

describe("formatPercent", () => {
  it.each([
    [null, "n/d"],
    [undefined, "n/d"],
    [33.333333, "33,3%"],
    [40, "40%"],
    [0.04, "0%"],
    [-0.04, "0%"],
    [-12.36, "-12,4%"],
    [99.96, "100%"],
    [1234.5, "1.234,5%"],
  ])("%s reads %s", (value, text) => {
    expect(formatPercent(value)).toBe(text);
  });
});

describe("compareDelta", () => {
  it.each([
    [12, 10, "vs ontem até agora", { text: "+20% vs ontem até agora", positive: true }],
    [9, 12, "vs ontem", { text: "-25% vs ontem", positive: false }],
    [10, 10, "vs ontem", { text: "0% vs ontem", positive: true }],
    [1, 3, "vs ontem", { text: "-66,7% vs ontem", positive: false }],
    // A change that rounds to nothing is shown and coloured as no change.
    [100.04, 100, "vs mês passado", { text: "0% vs mês passado", positive: true }],
    [99.96, 100, "vs mês passado", { text: "0% vs mês passado", positive: true }],
    [-50, -100, "vs mês passado", { text: "+50% vs mês passado", positive: true }],
  ])("%s against %s", (current, previous, suffix, delta) => {
    expect(compareDelta(current, previous, suffix)).toEqual(delta);
  });

  it.each([[0], [null], [undefined]])("gives nothing against %s", (previous) => {
    expect(compareDelta(12, previous, "vs ontem")).toBeUndefined();
  });
});

describe("barPercents", () => {
  it.each([
    [[0, 0, 0], [2, 2, 2]],
    [[0.5, 0.25], [50, 25]],
    [[200, 100, 1, 0], [100, 50, 2, 2]],
    [[], []],
  ])("%j draws %j", (values, percents) => {
    expect(barPercents(values)).toEqual(percents);
  });
});
