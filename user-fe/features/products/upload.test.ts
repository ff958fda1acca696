// @vitest-environment jsdom
// The three steps of an upload against the stand-in over loopback HTTP.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { resetBetweenTests, startApiFixture, type ApiFixture } from "@/shared/api/stub-fixture.testing";

let f: ApiFixture;
let upload: typeof import("./upload");

beforeAll(async () => {
  f = await startApiFixture();
  upload = await import("./upload");
});
afterAll(() => f.close());
beforeEach(async () => {
  resetBetweenTests(f);
  await f.signIn();
});

// The stand-in takes only bytes that begin as their type does: a PNG signature, then padding.
const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const fileOf = (size: number) => {
  const bytes = new Uint8Array(size);
  bytes.set(PNG_SIGNATURE.slice(0, size));
  return new File([bytes], "foto.png", { type: "image/png" });
};
const stepCounts = () => [f.requestsTo("/files/presign").length, f.stub.control.requests().filter((r) => r.method === "PUT").length, f.stub.control.requestCount("/files/", "PATCH")];

describe("uploadFile", () => {
  it("presigns, sends the bytes with progress and confirms the largest size allowed", async () => {
    const progress: number[] = [];
    const uploaded = await upload.uploadFile(fileOf(5_242_880), "products", (percent) => progress.push(percent));
    expect(uploaded.url).toMatch(/\/files\/.+\/content$/);
    expect(progress.at(-1)).toBe(100);
    expect(progress.every((percent) => Number.isInteger(percent))).toBe(true);
    const [presign] = f.requestsTo("/files/presign");
    expect(presign!.body).toEqual({ mimeType: "image/png", originalName: "foto.png", sizeBytes: 5_242_880, category: "products" });
    const put = f.stub.control.requests().find((r) => r.method === "PUT")!;
    expect(put.headers.authorization).toBeUndefined();
    expect(put.query.storeId).toBeUndefined();
    expect(f.stub.state.catalogue.files[0]!.status).toBe("confirmed");
  });

  it("refuses one byte more before any call", async () => {
    await expect(upload.uploadFile(fileOf(5_242_881))).rejects.toBeInstanceOf(upload.FileTooLargeError);
    expect(f.stub.control.requests()).toEqual([]);
  });

  it.each<[string, () => void]>([
    ["a 204 from the PUT", () => f.stub.control.failNext("/files/", 204, null, { method: "PUT" })],
    ["a 403 from the PUT", () => f.stub.control.failNext("/files/", 403, undefined, { method: "PUT" })],
  ])("%s fails the upload and nothing is confirmed", async (_name, script) => {
    script();
    await expect(upload.uploadFile(fileOf(10))).rejects.toBeInstanceOf(upload.UploadFailedError);
    expect(stepCounts()).toEqual([1, 1, 0]);
  });
});
