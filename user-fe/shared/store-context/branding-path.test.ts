import { expect, test } from "vitest";
import { brandingPath } from "./BrandingProvider";

// The slug may be what someone typed on the sign-in page: it must stay one segment of the path.
test.each([
  ["loja-demo", "/stores/loja-demo/branding"],
  ["../auth/logout", "/stores/..%2Fauth%2Flogout/branding"],
  ["loja?storeId=outra", "/stores/loja%3FstoreId%3Doutra/branding"],
  ["café", "/stores/caf%C3%A9/branding"],
])("%s", (slug, path) => {
  expect(brandingPath(slug)).toBe(path);
});

test("a slug that a URL would collapse is refused before any request", () => {
  expect(() => brandingPath("..")).toThrow(TypeError);
});
