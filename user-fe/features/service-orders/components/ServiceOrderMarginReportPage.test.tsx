import { describe, expect, it } from "vitest";
import { ApiError, NetworkError } from "@/shared/api";
import { marginErrorText } from "../hooks/useMarginReport";
import { MARGIN_TEXTS as T } from "../texts";
import { initialPeriod } from "./ServiceOrderMarginReportPage";

describe("the margin report", () => {
  it("opens on the 17th asking from the 1st of that month to the 17th", () => {
    expect(initialPeriod("2026-12-17")).toEqual({ from: "2026-12-01", to: "2026-12-17" });
  });

  it.each([
    ["a 403 names the missing permission", new ApiError(403, "Você não tem permissão para esta ação."), T.forbidden],
    ["any other refusal", new ApiError(500, "Erro interno do servidor."), T.failed],
    ["no connection", new NetworkError(new Error("offline")), T.failed],
  ])("%s", (_name, error, text) => {
    expect(marginErrorText(error)).toBe(text);
  });
});
