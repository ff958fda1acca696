// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, test, vi } from "vitest";
import { SALE_FLOW_TEXTS } from "../texts";
import { SaleErrorDialog } from "./SaleErrorDialog";

afterEach(cleanup);

describe("the failed-sale dialog", () => {
  test.each([
    ["a sale that may be on record and may be queued here", true, true],
    ["a sale that may be on record", true, false],
    ["a sale refused", false, false],
  ])("%s: the hints it gives and whether it offers this computer's queue", (_name, maybeRecorded, queueable) => {
    const onQueueHere = vi.fn();
    render(<SaleErrorDialog open message="Sem conexão" maybeRecorded={maybeRecorded} onRetry={() => {}} onBack={() => {}} onQueueHere={queueable ? onQueueHere : undefined} />);
    expect(screen.getByText(maybeRecorded ? SALE_FLOW_TEXTS.maybeRecordedHint : SALE_FLOW_TEXTS.notRecordedHint)).toBeTruthy();
    expect(screen.queryByText(SALE_FLOW_TEXTS.queueHereHint) !== null).toBe(queueable);
    const offer = screen.queryByRole("button", { name: SALE_FLOW_TEXTS.queueHere });
    expect(offer !== null).toBe(queueable);
    if (offer) fireEvent.click(offer);
    expect(onQueueHere).toHaveBeenCalledTimes(queueable ? 1 : 0);
  });
});
