import { describe, expect, test } from "vitest";
import {
  discountPercentBadge,
  addItem,
  addSerializedItem,
  buildSaleRequest,
  cartTotal,
  checkSplitLine,
  discountPreview,
  EMPTY_CART,
  exceedsDiscountLimit,
  leftToPay,
  looksLikePhone,
  reconcileDiscount,
  removeItem,
  saleAttemptFor,
  saleFingerprint,
  samePayments,
  scanOutcome,
  sellerDiscountLimit,
  splitChange,
  updateQuantity,
  type CartItem,
  type PaymentLine,
} from "./rules";
import { product, unit } from "./fixtures.testing";
import { POS_TEXTS } from "./texts";

describe("cart operations", () => {
  const coffee = product();
  const phone = product({ id: "p-phone", name: "Celular", trackingType: "serialized", price: 999 });

  test("the same product twice is one line of 2; two units are two lines; the same unit twice is one line", () => {
    expect(addItem(addItem([], coffee), coffee)).toMatchObject([{ product: { id: "p-1" }, quantity: 2, unitPrice: 18.9 }]);
    const twoUnits = addSerializedItem(addSerializedItem([], phone, unit("u-1")), phone, unit("u-2"));
    expect(twoUnits.map((line) => line.itemId)).toEqual(["u-1", "u-2"]);
    expect(addSerializedItem(twoUnits, phone, unit("u-1"))).toBe(twoUnits);
  });

  test.each([
    [0, []],
    [-1, []],
    [3, [3]],
  ])("updateQuantity to %s leaves quantities %j and never touches unit lines", (quantity, expected) => {
    const items = addSerializedItem(addItem([], coffee), phone, unit("u-1"));
    const next = updateQuantity(items, "p-1", quantity);
    expect(next.filter((line) => !line.itemId).map((line) => line.quantity)).toEqual(expected);
    expect(next.filter((line) => line.itemId)).toHaveLength(1);
    expect(updateQuantity(items, "p-phone", 5)).toBe(items);
  });

  test("removeItem removes one unit by id, or every line of a product without one", () => {
    const items = addSerializedItem(addSerializedItem([], phone, unit("u-1")), phone, unit("u-2"));
    expect(removeItem(items, "p-phone", "u-1").map((line) => line.itemId)).toEqual(["u-2"]);
    expect(removeItem(items, "p-phone")).toEqual([]);
  });

  test("a discount above the subtotal leaves a total of 0,00", () => {
    expect(cartTotal(100, 120)).toBe(0);
    expect(cartTotal(0.3, 0.1)).toBe(0.2);
  });
});

describe("discount limit", () => {
  test.each([
    [100, 10, 10, false],
    [100, 10.01, 10, true],
    [100, 50, null, false],
    [100, 0, 0, false],
    [100, 12.5, 12.5, false],
    [100, 12.51, 12.5, true],
    [33.33, 4.17, 12.5, true],
    [33.33, 4.16, 12.5, false],
  ])("subtotal %s, discount %s, limit %s: over = %s", (subtotal, discount, limit, over) => {
    expect(exceedsDiscountLimit(subtotal, discount, limit)).toBe(over);
  });

  test("the chosen seller's limit, else the current user's; a null limit or an unknown person is no limit", () => {
    const sellers = [
      { id: "u-1", name: "Carla", maxDiscountPercent: 10 },
      { id: "u-2", name: "Bruno", maxDiscountPercent: null },
    ];
    expect(sellerDiscountLimit(sellers, null, "u-1")).toEqual({ name: "Carla", maxDiscountPercent: 10 });
    expect(sellerDiscountLimit(sellers, "u-2", "u-1")).toBeNull();
    expect(sellerDiscountLimit(sellers, null, "u-9")).toBeNull();
  });

  test.each([
    [33.33, 10, "percent", 3.33],
    [100, 120, "fixed", 100],
    [19.99, 15, "percent", 3],
    [10, 0, "percent", 0],
  ] as const)("preview on %s of %s (%s) is %s, in whole centavos", (subtotal, amount, mode, expected) => {
    expect(discountPreview(subtotal, amount, mode)).toBe(expected);
  });

  test("after 10 % off 33,33 a Pix of the shown total covers the sale", () => {
    const total = cartTotal(33.33, discountPreview(33.33, 10, "percent"));
    expect(total).toBe(30);
    expect(leftToPay(total, [{ method: "pix", amount: 30 }])).toBe(0);
  });

  test.each([
    ["the cart shrank under a cashier", 10, 50, false, 5],
    ["the cart shrank under a manager (limit waived, subtotal still caps)", 10, 5, true, 5],
    ["the discount is within the new limit", 4, 50, false, 4],
    ["the cart emptied", 10, 0, false, 0],
  ])("rechecked when %s", (_, discount, subtotal, privileged, expected) => {
    expect(reconcileDiscount(discount, subtotal, { name: "Carla", maxDiscountPercent: 10 }, privileged)).toBe(expected);
  });
});

describe("the cart's discount badge", () => {
  test.each([
    [9.7, 100, "9,7%"],
    [10, 100, "10%"],
    [1, 3, "33,3%"],
    [0, 0, "0%"],
  ])("a discount of %d on %d reads %j", (discount, subtotal, text) => {
    expect(discountPercentBadge(discount, subtotal)).toBe(text);
  });
});

describe("split payments on a total of 100,00", () => {
  const pix60: PaymentLine[] = [{ method: "pix", amount: 60 }];

  test("Débito 50 after Pix 60 is refused with 40,00 left; Dinheiro 50 is accepted with 10,00 change", () => {
    expect(checkSplitLine(100, pix60, { method: "debito", amount: 50 })).toEqual({ ok: false, left: 40 });
    const cash = checkSplitLine(100, pix60, { method: "dinheiro", amount: 50 });
    expect(cash).toEqual({ ok: true, line: { method: "dinheiro", amount: 50 } });
    const lines = [...pix60, { method: "dinheiro" as const, amount: 50 }];
    expect(splitChange(100, lines)).toBe(10);
    expect(leftToPay(100, lines)).toBe(0);
  });

  test.each([
    [40.001, true],
    [40.002, false],
  ])("a card line of %s over 40,00 left: accepted = %s", (amount, accepted) => {
    const result = checkSplitLine(100, pix60, { method: "credito", amount });
    expect(result.ok).toBe(accepted);
    if (result.ok) expect(leftToPay(100, [...pix60, result.line])).toBe(0);
  });

  test("float noise never leaves anything to pay: 0,1 + 0,2 covers 0,30", () => {
    const lines: PaymentLine[] = [
      { method: "pix", amount: 0.1 },
      { method: "debito", amount: 0.2 },
    ];
    expect(leftToPay(0.3, lines)).toBe(0);
  });

  test("an instalment line keeps its count", () => {
    expect(checkSplitLine(100, [], { method: "credito_parcelado", amount: 100, installments: 6 })).toEqual({
      ok: true,
      line: { method: "credito_parcelado", amount: 100, installments: 6 },
    });
  });
});

describe("the sale's idempotency key", () => {
  const coffee = product();
  const cart = { ...EMPTY_CART, items: addItem([], coffee) };
  let counter = 0;
  const newKey = () => "key-" + ++counter;

  test("kept on a retry after a lost answer, on the path it first took; new after an edit, a definite refusal or a success", () => {
    const fingerprint = saleFingerprint(cart);
    const first = saleAttemptFor(null, fingerprint, "online", newKey);
    expect(first).toEqual({ path: "online", id: expect.any(String), fingerprint });
    // The lost answer's attempt stays on record, even once the counter sells from the local copy.
    expect(saleAttemptFor(first, fingerprint, "offline", newKey)).toBe(first);

    const edited = saleFingerprint({ ...cart, discount: 1 });
    expect(saleAttemptFor(first, edited, "offline", newKey)).toEqual({ path: "offline", id: expect.not.stringMatching(first.id), fingerprint: edited });

    // A refusal or a success forgets the attempt, so the same sale again is a new one.
    expect(saleAttemptFor(null, fingerprint, "online", newKey).id).not.toBe(first.id);
  });

  test("the sale is its cart: any change of the cart is another sale", () => {
    const other = product({ id: "p-2", name: "Açúcar", price: 5 });
    const same = saleFingerprint(cart);
    const changes: Array<[string, typeof cart]> = [
      ["another line", { ...cart, items: addItem(cart.items, other) }],
      ["another quantity", { ...cart, items: addItem(cart.items, coffee) }],
      ["a discount", { ...cart, discount: 1 }],
      ["a customer", { ...cart, customer: { id: "c-1" } as never }],
      ["a seller", { ...cart, sellerUserId: "u-2" }],
    ];
    for (const [name, changed] of changes) expect(saleFingerprint(changed), name).not.toBe(same);
    expect(saleFingerprint({ ...cart })).toBe(same);
  });

  test("the request carries unit ids only on unit lines, and customer and seller only when chosen", () => {
    const phone = product({ id: "p-phone", trackingType: "serialized", price: 999 });
    const items: CartItem[] = addSerializedItem(cart.items, phone, unit("u-1"));
    expect(buildSaleRequest({ ...cart, items }, [], true)).toEqual({
      items: [
        { productId: "p-1", quantity: 1, unitPrice: 18.9 },
        { productId: "p-phone", quantity: 1, unitPrice: 999, itemId: "u-1" },
      ],
      payments: [],
      discount: 0,
      emitNFCe: true,
    });
    expect(
      buildSaleRequest({ ...cart, customer: { id: "c-1" } as never, sellerUserId: "u-2" }, [], false),
    ).toMatchObject({ customerId: "c-1", sellerUserId: "u-2" });
  });
});

describe("whether the payment recorded is the one chosen now", () => {
  test.each([
    ["the same payment, the amount as numeric text", [{ method: "pix", amount: 10 }], [{ method: "pix", amount: "10.00" }], true],
    ["the same split in another order", [{ method: "pix", amount: 6 }, { method: "dinheiro", amount: 4 }], [{ method: "dinheiro", amount: 4 }, { method: "pix", amount: 6 }], true],
    ["another method", [{ method: "pix", amount: 10 }], [{ method: "dinheiro", amount: 10 }], false],
    ["another amount by a centavo", [{ method: "pix", amount: 10 }], [{ method: "pix", amount: 10.01 }], false],
    ["other instalments", [{ method: "credito_parcelado", amount: 10, installments: 2 }], [{ method: "credito_parcelado", amount: 10, installments: 3 }], false],
    ["one line more", [{ method: "pix", amount: 10 }], [{ method: "pix", amount: 10 }, { method: "dinheiro", amount: 0 }], false],
  ])("%s", (_, recorded, chosen, same) => {
    expect(samePayments(recorded as never, chosen as never)).toBe(same);
  });
});

describe("scanner", () => {
  const lastOne = product({ stock: 1 });

  test("two scans of the last unit answered one after the other add one, then refuse", () => {
    const first = scanOutcome("789", lastOne, []);
    expect(first).toMatchObject({ kind: "add", message: POS_TEXTS.added(lastOne.name) });
    const afterFirst = addItem([], lastOne);
    expect(scanOutcome("789", lastOne, afterFirst)).toEqual({ kind: "error", message: POS_TEXTS.onlyInStock(lastOne.name, 1) });
  });

  test.each([
    ["unknown code", undefined, { kind: "error", message: "Código 123 não encontrado." }],
    ["no stock", product({ stock: 0 }), { kind: "error", message: "Café Torrado 500 g está sem estoque." }],
    ["a service whatever its stock", product({ type: "service", stock: 0 }), { kind: "add" }],
    ["an untracked product", product({ trackingType: "none", stock: -3 }), { kind: "add" }],
    ["a serialized product", product({ trackingType: "serialized" }), { kind: "pick-unit", message: "Café Torrado 500 g — selecione a unidade." }],
  ])("%s", (_, found, expected) => {
    expect(scanOutcome("123", found, [])).toMatchObject(expected);
  });
});

describe("looksLikePhone", () => {
  test.each([
    ["(11) 98765-4321", true],
    ["11987654321", true],
    ["+55 11 98765-4321", true],
    ["11887654321", false],
    ["3333-4444", true],
    ["1133334444", true],
    ["1234567", false],
    ["529.982.247-25", false],
    ["João", false],
    ["", false],
  ])("%j: %s", (text, expected) => {
    expect(looksLikePhone(text)).toBe(expected);
  });
});
