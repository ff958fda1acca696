// A scan's read is sent under one key; a lost answer is sent once more under that key, a refusal is not.
import { beforeEach, describe, expect, it, vi } from "vitest";

const answers: unknown[] = [];
const apiJson = vi.fn(async (_path: string, _init?: RequestInit): Promise<unknown> => {
  const next = answers.shift();
  if (next instanceof Error) throw next;
  return next;
});
vi.mock("@/shared/api", async (original) => ({ ...(await original<object>()), apiJson }));

const { sendRead } = await import("./read-submission");
const { ApiError, NetworkError } = await import("@/shared/api");

const read = { id: "r1", code: "CHIP", unitLabel: null, productName: "Chip", quantity: 2, userName: "Ana", createdAt: "2026-12-15T13:00:00.000Z" };
const keysSent = () => apiJson.mock.calls.map(([, init]) => (init!.headers as Record<string, string>)["Idempotency-Key"]);
const body = { code: "CHIP", quantity: 2 };

beforeEach(() => {
  answers.length = 0;
  apiJson.mockClear();
});

describe("sending a read", () => {
  it.each<[string, unknown[], number]>([
    ["answered at once", [read], 1],
    ["its answer lost, then answered", [new NetworkError(new TypeError("reset")), read], 2],
    ["a server failure, then answered", [new ApiError(502, "Sem resposta."), read], 2],
  ])("%s: the read comes back, every try under the same key", async (_name, queued, tries) => {
    answers.push(...queued);
    await expect(sendRead("c1", body, () => "read-key-1")).resolves.toEqual(read);
    expect(keysSent()).toEqual(Array(tries).fill("read-key-1"));
    expect(apiJson.mock.calls[0]![0]).toBe("/stock-counts/c1/reads");
  });

  it.each<[string, Error, number]>([
    ["a refusal is final and not sent again", new ApiError(422, "Produto fora do escopo desta conferência."), 1],
    ["a second lost answer gives up after two tries", new NetworkError(new TypeError("reset")), 2],
  ])("%s", async (_name, failure, tries) => {
    answers.push(failure, failure);
    await expect(sendRead("c1", body, () => "read-key-1")).rejects.toBe(failure);
    expect(apiJson).toHaveBeenCalledTimes(tries);
  });

  it("two scans of the same code are two reads under two keys", async () => {
    answers.push(read, read);
    await sendRead("c1", body);
    await sendRead("c1", body);
    const [first, second] = keysSent();
    expect(first).toBeTruthy();
    expect(second).not.toBe(first);
  });
});
