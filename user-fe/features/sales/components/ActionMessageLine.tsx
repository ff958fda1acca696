import { cn } from "@/shared/format";
import type { ActionMessage } from "../detail-rules";

export function ActionMessageLine({ message }: { message: ActionMessage | null }) {
  if (!message) return null;
  return (
    <p role={message.ok ? "status" : "alert"} className={cn("text-sm", message.ok ? "text-status-authorized" : "text-status-rejected")}>
      {message.text}
    </p>
  );
}
