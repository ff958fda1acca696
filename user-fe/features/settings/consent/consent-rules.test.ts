import { describe, expect, it } from "vitest";
import { consentParams, safeRedirect } from "./consent-rules";

describe("consent parameters", () => {
  it("keeps the present consent keys in their order and drops the others", () => {
    const params = consentParams(new URLSearchParams("state=y&foo=z&client_id=x&scope="));
    expect(Object.entries(params)).toEqual([["client_id", "x"], ["state", "y"], ["scope", ""]]);
  });
});

describe("where the browser may go after the consent", () => {
  it.each([
    ["https://claude.ai/api/mcp/auth_callback?code=1&state=y", "claude.ai", "https://claude.ai/api/mcp/auth_callback?code=1&state=y"],
    ["http://localhost:3000/cb?code=1", "localhost:3000", "http://localhost:3000/cb?code=1"],
    ["https://CLAUDE.ai/cb", "claude.ai", "https://claude.ai/cb"],
    ["javascript:alert(document.cookie)", "claude.ai", null],
    ["JavaScript:alert(1)//claude.ai", "claude.ai", null],
    ["data:text/html,<script>alert(1)</script>", "claude.ai", null],
    ["https://evil.test/cb?code=1", "claude.ai", null],
    ["https://claude.ai.evil.test/cb", "claude.ai", null],
    ["https://claude.ai@evil.test/cb", "claude.ai", null],
    ["//claude.ai/cb", "claude.ai", null],
    ["/cb", "claude.ai", null],
    ["", "claude.ai", null],
  ])("%j shown as %j goes to %j", (redirectTo, host, expected) => {
    expect(safeRedirect(redirectTo, host)).toBe(expected);
  });
});
