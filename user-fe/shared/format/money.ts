// Money is added, split and compared in whole centavos (safe integers); reais with two decimals
// exist only at the edges (the back-end's numbers and the pages' inputs), because sums of binary
// fractions drift (0.1 + 0.2 is not 0.3) and a split must add up to the cent.

export type AllocationMode = "first" | "largest-remainder";

export function toCents(amount: number): number {
  if (!Number.isFinite(amount)) throw new TypeError("toCents: amount must be finite, got " + amount);
  // 15 significant digits drop the representation noise: 1.005 × 100 is 100.49999999999999,
  // which must count as 100.5 centavos and round up to 101.
  const cents = Math.round(Number((amount * 100).toPrecision(15)));
  // Math.round(-0.5) is -0, which would print as "-0" and compare unequal under Object.is.
  return cents + 0;
}

export function fromCents(cents: number): number {
  if (!Number.isSafeInteger(cents)) throw new TypeError("fromCents: cents must be a safe integer, got " + cents);
  return cents / 100 + 0;
}

function checkAllocation(totalCents: number, weights: readonly number[]): void {
  if (!Number.isSafeInteger(totalCents)) {
    throw new TypeError("allocate: totalCents must be a safe integer, got " + totalCents);
  }
  if (weights.length === 0) throw new RangeError("allocate: weights must not be empty");
  for (const weight of weights) {
    if (!Number.isSafeInteger(weight) || weight < 0) {
      throw new TypeError(
        "allocate: every weight must be a non-negative integer, got " +
          weight +
          ". Pass amounts in centavos, or percentages scaled to integers.",
      );
    }
  }
  if (weights.reduce((a, b) => a + b, 0) === 0) throw new RangeError("allocate: weights must not sum to zero");
  if (!Number.isSafeInteger(Math.abs(totalCents) * Math.max(...weights))) {
    throw new RangeError("allocate: totalCents × max(weights) exceeds the safe integer range");
  }
}

// Splits a total in proportion to the weights so that the parts add up exactly to the total.
// "first" gives every leftover centavo to the first part with a weight (an instalment plan's
// first instalment carries the rounding); "largest-remainder" spreads them one by one to the
// parts that lost the most in rounding.
export function allocate(totalCents: number, weights: readonly number[], mode: AllocationMode): number[] {
  checkAllocation(totalCents, weights);
  const total = Math.abs(totalCents);
  const weightSum = weights.reduce((a, b) => a + b, 0);
  const parts = weights.map((weight) => Math.floor((total * weight) / weightSum));
  const remainders = weights.map((weight, i) => total * weight - parts[i] * weightSum);
  let leftover = total - parts.reduce((a, b) => a + b, 0);

  if (mode === "first") {
    parts[weights.findIndex((weight) => weight > 0)] += leftover;
  } else {
    const order = remainders
      .map((remainder, index) => ({ remainder, index }))
      .filter((entry) => entry.remainder > 0)
      .sort((a, b) => b.remainder - a.remainder || a.index - b.index);
    for (const { index } of order) {
      if (leftover === 0) break;
      parts[index] += 1;
      leftover -= 1;
    }
  }

  const signed = totalCents < 0 ? parts.map((part) => -part + 0) : parts;
  const sum = signed.reduce((a, b) => a + b, 0);
  if (sum !== totalCents) {
    throw new Error("allocate: allocation lost money (" + sum + " !== " + totalCents + "). This is a bug.");
  }
  return signed;
}

export function allocateEvenly(totalCents: number, parts: number, mode: AllocationMode = "first"): number[] {
  if (!Number.isSafeInteger(parts) || parts < 1) throw new RangeError("allocateEvenly: parts must be >= 1, got " + parts);
  return allocate(totalCents, new Array<number>(parts).fill(1), mode);
}
