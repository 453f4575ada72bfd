<?xml version="1.0" encoding="UTF-8"?>
<!-- All the memos of a saved report (memo.xml), node by node. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="commun.xsl"/>

  <xsl:template match="/memos">
    <html>
      <xsl:call-template name="tete">
        <xsl:with-param name="titre" select="memo[1]/@titre"/>
        <xsl:with-param name="styles" select="'contenu/styles/'"/>
      </xsl:call-template>
      <body class="memos">
        <nav>
          <a class="accueil" href="index.html">
            <img src="contenu/illustrations/logo-quorix.svg" alt=""/>
          </a>
        </nav>
        <xsl:for-each select="memo">
          <section>
            <h2>
              <xsl:choose>
                <xsl:when test="@num = '0'"><a href="index.html"><xsl:value-of select="@titre"/></a></xsl:when>
                <xsl:otherwise>
                  <a href="contenu/element{@num}.html"><xsl:value-of select="@titre"/></a>
                </xsl:otherwise>
              </xsl:choose>
            </h2>
            <p class="date">
              <xsl:call-template name="date-memo"><xsl:with-param name="d" select="@dateheure"/></xsl:call-template>
            </p>
            <xsl:call-template name="texte-memo"><xsl:with-param name="memo" select="."/></xsl:call-template>
          </section>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
